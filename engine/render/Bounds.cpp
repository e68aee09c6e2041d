/*
 * Finds the axis-aligned box around a transformed box without visiting its eight corners.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    const Vector3 center = Vector3(matrix * Vector4(Center(), 1.0f));
    const Vector3 extents = Extents();
    Vector3 reach{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values add up the farthest reach: half sizes of 1 turned 45 degrees about z
        // reach about 1.41 in x and y.
        reach += glm::abs(Vector3(matrix[axis])) * extents[axis];
    }
    return {center - reach, center + reach};
}

}  // namespace engine
