#pragma once

#include <functional>

namespace engine {

class Application;

// Runs an application with no window and no GL context: the same fixed 1/60 s steps as an
// offscreen GameLoop run, with nothing drawn. Screen geometry still holds (it needs only the
// application's screen size), so taps land where they would on a drawn frame; screenshots
// asked for are never written.
class SimulationLoop {
public:
    struct Options {
        // Stop after this many frames; 0 runs until the application quits.
        int frames{0};
        // Runs after each frame's step, where a drawing loop would render.
        std::function<void(Application&)> afterFrame;
    };

    // Returns once the application quit or the frames ran out.
    static void Run(Application& app, const Options& options);
};

}  // namespace engine
