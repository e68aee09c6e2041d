#pragma once

#include <functional>

namespace engine {

class Application;

// Runs an application in the browser, one frame per animation frame of the page: WebGL2 on
// the page's canvas, sized to it in device pixels (as many per page pixel as
// Module.nookPixelRatio() says, when the page caps them), mouse and touch as the one pointer,
// the keyboard and the gamepads as presses, focus and page visibility passed on (nothing is
// drawn while the page is hidden, nor while the graphics context is lost). The page's script
// hears of every drawn frame through Module.onNookFrame.
class WebLoop {
public:
    struct Options {
        const char* canvas{"#canvas"};
        // Step a fixed 1/60 s per frame, as headless runs do, so scripted runs play the same.
        bool fixedStep{false};
        // Called before each frame, where the page may Switch to another application.
        std::function<void()> beforeFrame;
    };

    // Returns at once with the loop running, or false when there is no WebGL2 or the
    // renderer cannot start (logged). `app` must live as long as the page.
    [[nodiscard]] static bool Start(Application& app, const Options& options);
    // From the next frame on, runs `app` in place of the one before, which may then go; the
    // page's pointer and keys go to `app` from now. Only once started.
    static void Switch(Application& app);
};

}  // namespace engine
