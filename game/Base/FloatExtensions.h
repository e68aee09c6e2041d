#pragma once

namespace game {

struct FloatExtensions {
    // Linear map of x from x1..x2 onto y1..y2; not clamped, so values outside extrapolate.
    [[nodiscard]] static constexpr float ReMap(float x, float x1, float x2, float y1, float y2) {
        const float slope = (y2 - y1) / (x2 - x1);
        return y1 - slope * x1 + slope * x;
    }
    // min <= x <= max.
    [[nodiscard]] static constexpr bool WithinBounds(float x, float min, float max) {
        return min <= x && x <= max;
    }
};

}  // namespace game
