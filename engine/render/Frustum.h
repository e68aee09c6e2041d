#pragma once

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// The six planes of a camera's view volume, for skipping what it cannot see.
class Frustum {
public:
    // From a GL view-projection matrix (clip space -w..w on every axis).
    explicit Frustum(const Matrix4& viewProjection);

    // False only when the box is wholly outside one plane; boxes near a corner
    // of the volume may pass although they are not seen.
    [[nodiscard]] bool Intersects(const Bounds& bounds) const;

private:
    Vector4 _planes[6];
};

}  // namespace engine
