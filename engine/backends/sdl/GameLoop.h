#pragma once

#include <filesystem>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class Application;

// Runs an application frame by frame on SDL: input through the event pump,
// the frame's step, the scene and every canvas drawn, screenshots written,
// the frame shown. A window on a desktop; SDL's offscreen driver (a real GL
// context with no display) for headless runs, which step a fixed 1/60 s per
// frame so that they play the same every time. A window that nobody would see
// change (hidden, minimised, or unfocused while the game is not animating)
// runs no frames and sleeps until an event comes.
class GameLoop {
public:
    struct Options {
        bool headless{false};
        // Stop after this many frames; 0 runs until the application quits.
        int frames{0};
        // Written from the last frame drawn (the frame count's, or the one that quit).
        std::filesystem::path screenshot;
        Vector2Int windowSize{540, 960};
        std::string title{"Nook"};
    };

    // The process exit code: 0, or 1 when the window, the GL context, the
    // renderer or the screenshot failed (logged).
    [[nodiscard]] static int Run(Application& app, const Options& options);

    // Whether a desktop session is there to show a window.
    [[nodiscard]] static bool HasDisplay();
};

}  // namespace engine
