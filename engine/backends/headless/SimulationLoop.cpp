#include "engine/backends/headless/SimulationLoop.h"

#include "engine/core/Application.h"

namespace engine {
namespace {

// The step of an offscreen GameLoop run, so both play the same frames.
constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

void SimulationLoop::Run(Application& app, const Options& options) {
    for (int frame = 1; !app.QuitRequested(); ++frame) {
        app.Step(kFrameSeconds);
        if (options.afterFrame) options.afterFrame(app);
        if (options.frames > 0 && frame >= options.frames) break;
    }
}

}  // namespace engine
