#pragma once

#include <array>
#include <optional>

#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

// A box in world space: a centre, three orthonormal axes and the half size along each.
struct OrientedBox {
    // Where a ray enters a box.
    struct RayEntry {
        float distance{0.0f};
        Vector3 normal{0.0f};
    };

    Vector3 center{0.0f};
    std::array<Vector3, 3> axes{Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}};
    Vector3 halfExtents{0.5f};

    [[nodiscard]] static OrientedBox FromRotation(const Vector3& center, const Vector3& halfExtents,
                                                  const Quaternion& rotation);

    // Where a ray with a unit direction first meets the box, or nothing when it
    // misses or the box lies behind it. A ray starting inside (or on the surface)
    // meets it at distance 0, with the normal facing back along the ray.
    [[nodiscard]] std::optional<RayEntry> Raycast(const Ray& ray) const;
    // Separating axis test; boxes that only touch overlap.
    [[nodiscard]] bool Overlaps(const OrientedBox& other) const;
};

}  // namespace engine
