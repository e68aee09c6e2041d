/*
 * Turns an item variant into a template, a closure that builds the object tree each time it is
 * run. The closure keeps the name, size, cell size and look library itself, so it does not refer
 * back to the set. When run it gets the visuals from the library or from BuildStandIn, sets the
 * layer on the whole tree, then adds movement and collider. The layers manager must exist when the
 * template is run, not when it is built.
 */
#include "game/InGame/Items/ItemTemplates.h"

#include <functional>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/Base/LayerMaskExtensions.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/Looks/LookLibrary.h"

namespace game {
namespace {

// A little short of the cells, so that neighbouring boxes read as separate pieces.
constexpr float kStandInInset = 0.94f;

// A stable colour per variant, so that two variants of one item differ at a glance.
engine::Color VariantColor(const std::string& prefab) {
    const std::size_t hash = std::hash<std::string>{}(prefab);
    // Maps one byte of the hash to 0.35 to 0.85: 0 gives 0.35 and 255 gives 0.85, so no channel is
    // black or fully bright.
    auto channel = [&](int shift) {
        return 0.35f + 0.5f * static_cast<float>((hash >> shift) & 0xFF) / 255.0f;
    };
    return {channel(0), channel(8), channel(16), 1.0f};
}

// One rounded box filling the footprint, laid out like a look: root named after the template,
// the renderer on a child "Look".
engine::GameObject& BuildStandIn(engine::Scene& scene, const std::string& name,
                                 engine::Vector3 size) {
    engine::MeshShape shape;
    shape.kind = engine::MeshShape::Kind::RoundedBox;
    // Raised by half its height so the box stands on the pivot; only x and z are inset, the height
    // stays full.
    shape.position = {0.0f, size.y * 0.5f, 0.0f};
    shape.size = {size.x * kStandInInset, size.y, size.z * kStandInInset};
    shape.color = VariantColor(name);
    engine::GameObject& root = scene.CreateGameObject(name);
    engine::GameObject& look = scene.CreateGameObject("Look", &root.transform());
    auto& renderer = look.AddComponent<engine::Renderer>();
    renderer.SetMesh(engine::MeshBuilder().Add(shape).Build());
    renderer.SetSharedMaterial(
        std::make_shared<engine::Material>(*engine::Shader::Find("Lit"), name));
    return root;
}

void PutOnLayer(engine::GameObject& object, int layer) {
    // A negative layer leaves the whole subtree as it is.
    if (layer < 0) return;
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().Children()) {
        PutOnLayer(child->gameObject(), layer);
    }
}

}  // namespace

engine::Template ItemTemplates::Build(const ItemsSet& set, engine::Vector3Int gridSize,
                                      float cellSize, std::shared_ptr<LookLibrary> looks) {
    const engine::Vector3 size = engine::Vector3(gridSize) * cellSize;
    return [looks = std::move(looks), name = set.ItemPrefab, size,
            cellSize](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root =
            looks ? looks->BuildItem(scene, name, cellSize) : BuildStandIn(scene, name, size);
        const LayersManager* layers = LayersManager::instance();
        NOOK_ASSERT(layers != nullptr, "[Items] the layers manager is gone");
        PutOnLayer(root, LayerMaskExtensions::LayerMaskToLayer(layers->ItemsLayer()));
        // The look already hangs under the root here, so ItemMovement finds its renderers however
        // early its Awake runs.
        root.AddComponent<ItemMovement>();
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.SetCenter({0.0f, size.y * 0.5f, 0.0f});
        collider.SetSize(size);
        return root;
    };
}

}  // namespace game
