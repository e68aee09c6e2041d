#pragma once

#include "engine/math/Math.h"

namespace game {

struct Vector3Extensions {
    // Distance from point to center is at most radius.
    [[nodiscard]] static bool InsideCircle(const engine::Vector3& point,
                                           const engine::Vector3& center, float radius);
    // The vector turned counter-clockwise by `angle` degrees.
    [[nodiscard]] static engine::Vector2 RotateVector(const engine::Vector2& vector, float angle);
};

}  // namespace game
