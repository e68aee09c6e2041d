/*
 * Replaces an object's materials by variants found by name, working on a copy of the renderer's
 * list and handing it back whole.
 */
#include "game/InGame/Rooms/ChangeTextures.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace game {

void ChangeTextures::ChangeTexture() {
    auto* renderer = gameObject().GetComponent<engine::Renderer>();
    if (renderer == nullptr) return;
    std::vector<std::shared_ptr<engine::Material>> materials = renderer->SharedMaterials();
    // Adding 1 to slot, rather than subtracting from the unsigned size, keeps an empty list from
    // wrapping around.
    for (std::size_t slot = 0; slot + 1 < materials.size(); ++slot) {
        if (!materials[slot]) continue;
        // With Prefix "Blue " and a material "Wall" this looks for "Blue Wall 1".
        const std::string wanted = Prefix + materials[slot]->Name() + " 1";
        const auto variant = std::find_if(mats.begin(), mats.end(), [&](const auto& material) {
            return material && material->Name() == wanted;
        });
        if (variant != mats.end()) materials[slot] = *variant;
    }
    renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace game
