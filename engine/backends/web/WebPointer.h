#pragma once

#include "engine/math/Math.h"

namespace engine {

class Application;

// The page's mouse and touches on the canvas, as the one pointer of the game: the first
// finger down (or the left mouse button) is the touch, in device pixels with y up.
class WebPointer {
public:
    // Listens on the canvas (a CSS selector) for `app`, which outlives this or is replaced.
    WebPointer(Application& app, const char* canvas);
    WebPointer(const WebPointer&) = delete;
    WebPointer& operator=(const WebPointer&) = delete;

    // The focus or the page went away: a release may never come.
    void Cancel();

    enum class Source { None, Mouse, Finger };
    // A page position (CSS pixels from the canvas's top-left) in the game's pixels.
    [[nodiscard]] Vector2 ToScreen(Vector2 cssPosition) const;

    // Where the pointer goes; WebLoop::Switch points it at another application.
    Application* app;
    const char* canvas;
    Source source{Source::None};
    int finger{-1};
};

}  // namespace engine
