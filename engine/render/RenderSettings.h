#pragma once

#include "engine/math/Math.h"

namespace engine {

// Scene-wide lighting: ambient light and linear fog by distance from the
// camera. Kept per application (Application::Statics), so each test starts
// from these defaults.
struct RenderSettings {
    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    bool fog{false};
    Color fogColor{0.8f, 0.85f, 0.9f, 1.0f};
    float fogStartDistance{10.0f};
    float fogEndDistance{60.0f};

    // The current application's settings.
    [[nodiscard]] static RenderSettings& Current();
};

}  // namespace engine
