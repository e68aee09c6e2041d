#pragma once

#include <memory>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {
class Material;
}

namespace game {

// The little houses of the town view: low-poly models of a few shapes and colours, about two
// units wide, standing on their origin with the front door facing +z (the long side the town
// camera sees).
class HouseTemplates {
public:
    HouseTemplates() = delete;

    // One template per house; `lit` is a lit material coloured by the shapes' colours.
    [[nodiscard]] static std::vector<engine::Template> All(std::shared_ptr<engine::Material> lit);
};

}  // namespace game
