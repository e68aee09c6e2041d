#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchRoom.h"
#include "engine/backends/sdl/GlWindow.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

const GlWindow::Options kOptions{.width = 1280, .height = 720, .title = "bench", .offscreen = true};

// The floor under every first frame: an SDL window, a GL ES 3 context and one clear.
void BM_FirstFrameBareGl(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const auto context = GlWindow::Create(kOptions);
        if (!context) {
            state.SkipWithError("no offscreen GL ES 3 context");
            return;
        }
        glClearColor(0.9f, 0.85f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        context->Finish();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_FirstFrameBareGl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same, then our renderer's start-up and the room's first frame, in phases.
void BM_FirstFrameRoom(benchmark::State& state) {
    double contextMs = 0, shadersMs = 0, sceneMs = 0, renderMs = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const auto context = GlWindow::Create(kOptions);
        if (!context) {
            state.SkipWithError("no offscreen GL ES 3 context");
            return;
        }
        const Clock::time_point contextReady = Clock::now();
        const auto renderer = SceneRenderer::Create();
        const Clock::time_point shadersReady = Clock::now();
        Application app;
        app.SetScreenSize({1280, 720});
        BenchRoom room(app);
        const Clock::time_point sceneReady = Clock::now();
        renderer->Render(app.GetScene(), room.UiLists());
        context->Finish();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        contextMs += Milliseconds(contextReady - start);
        shadersMs += Milliseconds(shadersReady - contextReady);
        sceneMs += Milliseconds(sceneReady - shadersReady);
        renderMs += Milliseconds(end - sceneReady);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["context_ms"] = contextMs / runs;
    state.counters["shaders_ms"] = shadersMs / runs;
    state.counters["build_scene_ms"] = sceneMs / runs;
    state.counters["first_render_ms"] = renderMs / runs;
}
BENCHMARK(BM_FirstFrameRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace engine
