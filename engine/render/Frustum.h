#pragma once

#include <array>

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
    // True when a flat quad (corners in order around it) lies wholly within
    // the volume's depth range and covers all of its cross-section: drawn,
    // it would touch every pixel of the view.
    [[nodiscard]] bool FilledBy(const std::array<Vector3, 4>& quad) const;

private:
    Matrix4 _viewProjection;
    Vector4 _planes[6];
};

}  // namespace engine
