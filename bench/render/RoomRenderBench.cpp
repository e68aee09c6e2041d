#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchRoom.h"
#include "engine/backends/sdl/GlWindow.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// One frame of the full room at 1280 x 720, timed until the GPU is done, with
// the hovered footprint moving each frame as it does while dragging.
void BM_RoomFrame(benchmark::State& state) {
    const auto context =
        GlWindow::Create({.width = 1280, .height = 720, .title = "bench", .offscreen = true});
    if (!context) {
        state.SkipWithError("no offscreen GL ES 3 context");
        return;
    }
    const auto renderer = SceneRenderer::Create();
    Application app;
    app.SetScreenSize({1280, 720});
    BenchRoom room(app);
    renderer->Render(app.GetScene(), room.UiLists());  // uploads meshes and textures
    context->Finish();

    std::vector<double> frames;
    std::vector<double> submits;
    for (auto _ : state) {
        room.MoveHover();
        const Clock::time_point start = Clock::now();
        renderer->Render(app.GetScene(), room.UiLists());
        const Clock::time_point submitted = Clock::now();
        context->Finish();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frames.push_back(Milliseconds(end - start));
        submits.push_back(Milliseconds(submitted - start));
    }
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p95_ms"] = Percentile(frames, 0.95);
    state.counters["cpu_submit_median_ms"] = Percentile(submits, 0.5);
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer->Stats().triangles);
    state.counters["faces_shown"] = room.FacesShown();
}
BENCHMARK(BM_RoomFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
}  // namespace engine
