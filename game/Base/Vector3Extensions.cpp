/*
 * Small geometry helpers for points and flat vectors.
 */
#include "game/Base/Vector3Extensions.h"

#include <cmath>

namespace game {

bool Vector3Extensions::InsideCircle(const engine::Vector3& point, const engine::Vector3& center,
                                     float radius) {
    // All three axes count, so a height difference alone can put a point outside.
    return glm::distance(point, center) <= radius;
}

engine::Vector2 Vector3Extensions::RotateVector(const engine::Vector2& vector, float angle) {
    // Degrees to radians; at 90, (1, 0) becomes about (0, 1).
    const float a = angle * 0.017453292f;
    return {std::cos(a) * vector.x - std::sin(a) * vector.y,
            std::sin(a) * vector.x + std::cos(a) * vector.y};
}

}  // namespace game
