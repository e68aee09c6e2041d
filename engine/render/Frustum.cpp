#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Matrix4& viewProjection) {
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

}  // namespace engine
