#pragma once

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
    Vector2 min{0.0f};
    Vector2 size{0.0f};

    [[nodiscard]] Vector2 Max() const noexcept { return min + size; }
    [[nodiscard]] Vector2 Center() const noexcept { return min + size * 0.5f; }
    // Edges count as inside, so abutting elements leave no gap between them.
    [[nodiscard]] bool Contains(Vector2 point) const noexcept {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
               point.y <= min.y + size.y;
    }
    // The overlap of two rectangles; zero-sized where they do not meet.
    [[nodiscard]] Rect Intersect(const Rect& other) const noexcept {
        const Vector2 low = glm::max(min, other.min);
        const Vector2 high = glm::max(glm::min(Max(), other.Max()), low);
        return {low, high - low};
    }
    // The smallest rectangle holding all the points.
    template <class Points>
    [[nodiscard]] static Rect Bounding(const Points& points) {
        Vector2 low{points[0]};
        Vector2 high{points[0]};
        for (const auto& point : points) {
            low = glm::min(low, Vector2(point));
            high = glm::max(high, Vector2(point));
        }
        return {low, high - low};
    }
};

}  // namespace engine
