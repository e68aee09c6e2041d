#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4& viewProjection) : _viewProjection(viewProjection) {
    // Each plane is a sum or difference of the matrix's fourth row and one other.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[axis * 2] = rows[3] + rows[axis];
        _planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Intersects(const Bounds& bounds) const {
    const Vector3 center = bounds.Center();
    const Vector3 extents = bounds.Extents();
    for (const Vector4& plane : _planes) {
        const Vector3 normal(plane);
        const float reach = glm::dot(glm::abs(normal), extents);
        if (glm::dot(normal, center) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::FilledBy(const std::array<Vector3, 4>& quad) const {
    std::array<Vector2, 4> screen;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const Vector4 clip = _viewProjection * Vector4(quad[i], 1.0f);
        // In front of the camera and between the near and far planes, so
        // nothing of it is clipped and its outline stays convex on screen.
        if (clip.w <= 0.0f || clip.z < -clip.w || clip.z > clip.w) return false;
        screen[i] = Vector2(clip) / clip.w;
    }
    auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    float area = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) area += cross(screen[i], screen[(i + 1) % 4]);
    if (std::abs(area) < 1e-6f) return false;
    // Every corner of the view must lie on the inner side of every edge.
    for (const Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
        for (std::size_t i = 0; i < 4; ++i) {
            const Vector2 edge = screen[(i + 1) % 4] - screen[i];
            if (cross(edge, corner - screen[i]) * area < 0.0f) return false;
        }
    }
    return true;
}

}  // namespace engine
