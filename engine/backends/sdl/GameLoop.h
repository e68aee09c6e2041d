#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/backends/sdl/DesktopClipboard.h"
#include "engine/math/Math.h"

namespace engine {

class Application;
class GlWindow;
class SceneRenderer;

// Runs an application frame by frame on SDL: input through the event pump,
// the frame's step, the scene and every canvas drawn, screenshots written,
// the frame shown. A window on a desktop; SDL's offscreen driver (a real GL
// context with no display) for headless runs, which step a fixed 1/60 s per
// frame so that they play the same every time. A hidden or minimised window
// runs no frames and sleeps until an event comes; an unfocused one draws only
// the frames that differ from the one on screen (StillFrames).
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
        // Called once the first frame is shown, for work the player need not wait for.
        std::function<void()> afterFirstFrame;
        // Set: runs each frame's step in place of the loop's own, which takes no input from
        // the window but its closing (a replay feeds its own); false ends the run.
        std::function<bool(Application&)> step;
    };

    // The window, hidden until Run, with its GL context and renderer: most of a start's wait,
    // which the caller may spend loading on other threads. Null when the window, the context or
    // the renderer failed (logged). The loop runs on the thread that opened it.
    [[nodiscard]] static std::unique_ptr<GameLoop> Open(const Options& options);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // Shows the window and runs frames, the window's clipboard the application's meanwhile; the
    // process exit code: 0, or 1 when the screenshot
    // failed (logged).
    [[nodiscard]] int Run(Application& app);
    // Open, then Run; 1 when opening failed.
    [[nodiscard]] static int Run(Application& app, const Options& options);

    // Whether a desktop session is there to show a window.
    [[nodiscard]] static bool HasDisplay();

private:
    GameLoop(const Options& options, std::unique_ptr<GlWindow> window,
             std::unique_ptr<SceneRenderer> renderer);

    Options _options;
    // Before the renderer: its GL objects go while their context is still there.
    std::unique_ptr<GlWindow> _window;
    std::unique_ptr<SceneRenderer> _renderer;
    DesktopClipboard _clipboard;
};

}  // namespace engine
