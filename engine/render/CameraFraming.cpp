/*
 * Projects the points onto the right and up axes of the rotated view, measures their rectangle
 * there and picks the half-height at which it fits the free part of the screen. The camera then
 * moves within that plane until the rectangle's middle falls on the band's middle.
 */
#include "engine/render/CameraFraming.h"

#include <algorithm>
#include <limits>

namespace engine {

CameraFraming::Shot CameraFraming::Fit(std::span<const Vector3> points, const Quaternion& rotation,
                                       float aspect, Band band, float margin, float distance) {
    if (points.empty() || aspect <= 0.0f) return {};
    const Vector3 right = rotation * Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 up = rotation * Vector3{0.0f, 1.0f, 0.0f};
    const Vector3 forward = rotation * Vector3{0.0f, 0.0f, 1.0f};
    Vector2 low{std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest()};
    float depth = 0.0f;
    for (const Vector3& point : points) {
        const Vector2 onScreen{glm::dot(point, right), glm::dot(point, up)};
        low = glm::min(low, onScreen);
        high = glm::max(high, onScreen);
        // Depth is the mean over the points, not the middle of their range.
        depth += glm::dot(point, forward) / static_cast<float>(points.size());
    }
    float freeHeight = 1.0f - band.top - band.bottom;
    if (freeHeight <= 0.0f) {
        band = {};
        freeHeight = 1.0f;
    }
    float freeWidth = 1.0f - (band.left + band.right);
    if (freeWidth < 0.05f) {
        band.left = band.right = 0.0f;
        freeWidth = 1.0f;
    }
    const Vector2 extent = (high - low) * margin;
    // The tighter direction decides: an 8 by 6 extent at aspect 2 with the whole screen free needs
    // 3 for height and 2 for width, so 3. The floor keeps a single point from giving size 0.
    const float size =
        std::max({extent.y / (2.0f * freeHeight), extent.x / (2.0f * aspect * freeWidth), 1e-3f});
    // The band's middle lies this far above and right of the screen's middle, in view units.
    const float lift = (band.bottom + freeHeight * 0.5f - 0.5f) * 2.0f * size;
    const float shift = (band.left - band.right) * size * aspect;
    const Vector2 middle = (high + low) * 0.5f;
    // With bottom 0.2 and top 0, lift is 0.2 times size; subtracting it lowers the camera, which
    // raises the points on screen.
    const Vector3 onPlane = right * (middle.x - shift) + up * (middle.y - lift);
    return {onPlane + forward * (depth - distance), size};
}

}  // namespace engine
