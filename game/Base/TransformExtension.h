#pragma once

#include <string_view>

#include "engine/core/Transform.h"

namespace game {

struct TransformExtension {
    // Breadth-first from aParent itself, level by level in child order: the first
    // transform named exactly aName, or nullptr.
    [[nodiscard]] static engine::Transform* FindDeepChild(engine::Transform& aParent,
                                                          std::string_view aName);
};

}  // namespace game
