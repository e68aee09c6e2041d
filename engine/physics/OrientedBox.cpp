#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Below this a ray counts as parallel to a pair of faces.
constexpr float kParallel = 1e-8f;
// Pads the separating-axis projections so that near-parallel edges, whose cross
// product is almost zero, cannot report a false separation.
constexpr float kAxisPadding = 1e-6f;
}  // namespace

OrientedBox OrientedBox::FromRotation(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation) {
    const Quaternion unit = glm::normalize(rotation);
    return {center,
            {unit * Vector3{1, 0, 0}, unit * Vector3{0, 1, 0}, unit * Vector3{0, 0, 1}},
            glm::abs(halfExtents)};
}

std::optional<OrientedBox::RayEntry> OrientedBox::Raycast(const Ray& ray) const {
    // Slabs: the ray is inside the box between the latest entry into and the
    // earliest exit from the three pairs of parallel faces.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vector3 enterNormal{0.0f};
    const Vector3 offset = ray.origin - center;
    for (int i = 0; i < 3; ++i) {
        const float origin = glm::dot(offset, axes[i]);
        const float direction = glm::dot(ray.direction, axes[i]);
        const float half = halfExtents[i];
        if (std::abs(direction) < kParallel) {
            if (std::abs(origin) > half) return std::nullopt;
            continue;
        }
        // The face nearer the ray's start is the one it faces: -half when moving up the axis.
        const float nearFace = direction > 0.0f ? -half : half;
        const float tNear = (nearFace - origin) / direction;
        const float tFar = (-nearFace - origin) / direction;
        if (tNear > enter) {
            enter = tNear;
            enterNormal = direction > 0.0f ? -axes[i] : axes[i];
        }
        exit = std::min(exit, tFar);
        if (enter > exit) return std::nullopt;
    }
    if (exit < 0.0f) return std::nullopt;
    if (enter < 0.0f) return RayEntry{0.0f, -ray.direction};
    return RayEntry{enter, enterNormal};
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
    // Rotation of `other` in this box's frame, and the offset between the centres.
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axes[i], other.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kAxisPadding;
        }
    }
    const Vector3 between = other.center - center;
    const float t[3] = {glm::dot(between, axes[0]), glm::dot(between, axes[1]),
                        glm::dot(between, axes[2])};
    const Vector3& a = halfExtents;
    const Vector3& b = other.halfExtents;

    // This box's face normals.
    for (int i = 0; i < 3; ++i) {
        const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::abs(t[i]) > a[i] + rb) return false;
    }
    // The other box's face normals.
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        const float distance = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (distance > ra + b[j]) return false;
    }
    // Cross products of an edge of each box.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            const float distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (distance > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace engine
