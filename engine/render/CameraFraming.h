#pragma once

#include <span>

#include "engine/math/Math.h"

namespace engine {

// Where an orthographic camera of a fixed rotation must stand, and how much it must see, for a
// set of points to fill a horizontal band of the screen.
class CameraFraming {
public:
    // The part of the screen the points must stay in: shares of its height kept clear at the top
    // and the bottom, and of its width at the left and the right.
    struct Band {
        float top{0.0f};
        float bottom{0.0f};
        float left{0.0f};
        float right{0.0f};
    };

    struct Shot {
        Vector3 position{0.0f};
        float orthographicSize{1.0f};
    };

    CameraFraming() = delete;

    // The shot that fits the points' extent across the view, times `margin`, into the band of a
    // screen of `aspect` (width over height), centred in it; the camera stands `distance` in
    // front of the points' centre. A band with no height left is treated as the whole screen.
    [[nodiscard]] static Shot Fit(std::span<const Vector3> points, const Quaternion& rotation,
                                  float aspect, Band band, float margin, float distance);
};

}  // namespace engine
