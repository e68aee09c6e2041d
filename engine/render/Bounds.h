#pragma once

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned box, by its corners.
struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    [[nodiscard]] Vector3 Center() const noexcept { return (min + max) * 0.5f; }
    [[nodiscard]] Vector3 Extents() const noexcept { return (max - min) * 0.5f; }
    [[nodiscard]] Vector3 Size() const noexcept { return max - min; }
    // The axis-aligned box around this one moved by `matrix`; it grows under rotation.
    [[nodiscard]] Bounds Transformed(const Matrix4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
