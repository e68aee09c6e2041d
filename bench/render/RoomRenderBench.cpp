/*
 * Measures drawing the benchmark room offscreen, splitting each frame into the time to submit it
 * and the time until the GPU has finished. One untimed render comes first, then each iteration
 * moves the hover and draws again. The application is never stepped, so no game logic is involved.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchRoom.h"
#include "BenchTime.h"
#include "engine/backends/sdl/GlWindow.h"
#include "engine/render/gl/SceneRenderer.h"

namespace engine {
namespace {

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
    // Drains the upload work, which would otherwise spill into the first timed frame.
    context->Finish();

    std::vector<double> frames;
    std::vector<double> submits;
    for (auto _ : state) {
        // Moved before the clock starts, so only the drawing of the changed faces is timed, not
        // the change itself.
        room.MoveHover();
        const BenchClock::time_point start = BenchClock::now();
        renderer->Render(app.GetScene(), room.UiLists());
        // Render has returned here, but the GPU may still be working.
        const BenchClock::time_point submitted = BenchClock::now();
        context->Finish();
        const BenchClock::time_point end = BenchClock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frames.push_back(Milliseconds(end - start));
        submits.push_back(Milliseconds(submitted - start));
    }
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p95_ms"] = Percentile(frames, 0.95);
    state.counters["cpu_submit_median_ms"] = Percentile(submits, 0.5);
    // The renderer's figures as the last timed frame left them.
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer->Stats().triangles);
    state.counters["faces_shown"] = room.FacesShown();
}
BENCHMARK(BM_RoomFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
}  // namespace engine
