#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BoxCollider;

// Queries against the enabled box colliders on active objects of the current
// application; there is no simulation. A collider is considered when its
// object's layer is in the mask. A ray that starts inside a box hits it at
// distance 0, at its origin, with the normal pointing back along the ray.
class Physics {
public:
    Physics() = delete;

    static constexpr LayerMask kAllLayers{-1};
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance (inclusive), or nothing. The ray's
    // direction need not be unit length; a zero direction hits nothing. Of
    // hits at the same distance, the earliest created collider wins.
    [[nodiscard]] static std::optional<RaycastHit> Raycast(const Ray& ray,
                                                           float maxDistance = kInfinity,
                                                           LayerMask mask = kAllLayers);
    // Every hit within maxDistance, nearest first (ties in creation order).
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                                            float maxDistance = kInfinity,
                                                            LayerMask mask = kAllLayers);
    // Colliders overlapping (or touching) the oriented box, in creation order,
    // at most maxResults of them. Valid until the end of the frame.
    [[nodiscard]] static std::vector<BoxCollider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion{1, 0, 0, 0}, LayerMask mask = kAllLayers,
        int maxResults = std::numeric_limits<int>::max());
};

}  // namespace engine
