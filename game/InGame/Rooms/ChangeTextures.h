#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

// An authoring command: swaps the materials of the object's own renderer for named variants.
// The game never runs it.
class ChangeTextures : public engine::Component {
public:
    // Every slot but the last takes the first material of `mats` named Prefix, the slot's
    // material name and " 1"; a slot without such a variant keeps its material.
    void ChangeTexture();

    std::string Prefix;
    std::vector<std::shared_ptr<engine::Material>> mats;
};

}  // namespace game
