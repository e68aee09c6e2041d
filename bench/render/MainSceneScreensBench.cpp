#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchTime.h"
#include "ScreenSession.h"

namespace game {
namespace {

// The frame times of a session's screen, each paired with a bare clear of the same window.
struct Timings {
    std::vector<double> frames, clears;
};

// Null, with the benchmark skipped, when the screen cannot be reached.
std::unique_ptr<ScreenSession> OpenOrSkip(benchmark::State& state,
                                          const ScreenSession::Options& options) {
    std::string error;
    std::unique_ptr<ScreenSession> session = ScreenSession::Open(options, error);
    if (!session) state.SkipWithError(error.c_str());
    return session;
}

// False, with the benchmark skipped, when the screen went away.
bool TimeFrame(benchmark::State& state, ScreenSession& session, Timings& timings) {
    const double frame = session.Frame();
    if (frame < 0) {
        state.SkipWithError("the screen went away while it was timed");
        return false;
    }
    timings.frames.push_back(frame);
    timings.clears.push_back(session.Clear());
    return true;
}

// The real game offscreen, played by its autoplayer through a fresh save until `screen`
// shows, then left alone on it while frames are timed until the GPU is done. Each frame is
// paired with a bare clear of the same window, the reference its ratios are given against.
void BM_MainSceneScreen(benchmark::State& state, ScreenSession::Options options) {
    const std::unique_ptr<ScreenSession> session = OpenOrSkip(state, options);
    if (!session) return;
    Timings timings;
    for (auto _ : state) {
        if (!TimeFrame(state, *session, timings)) break;
        state.SetIterationTime(timings.frames.back() / 1000.0);
    }
    if (timings.frames.empty()) return;
    const double median = engine::Percentile(timings.frames, 0.5);
    const double p95 = engine::Percentile(timings.frames, 0.95);
    const double clearMedian = engine::Percentile(timings.clears, 0.5);
    const double clearP95 = engine::Percentile(timings.clears, 0.95);
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = p95;
    state.counters["draw_calls"] = session->DrawCalls();
    // Of the frame: laying out the canvases and building their lists.
    state.counters["ui_build_median_ms"] = engine::Percentile(session->UiBuilds(), 0.5);
    state.counters["clear_median_ms"] = clearMedian;
    state.counters["clear_p95_ms"] = clearP95;
    state.counters["median_x_clear"] = median / clearMedian;
    state.counters["p95_x_clear"] = p95 / clearP95;
}

constexpr engine::Vector2Int k720p{1280, 720};
constexpr engine::Vector2Int k1440p{2560, 1440};

BENCHMARK_CAPTURE(BM_MainSceneScreen, town, (ScreenSession::Options{Screen::Town, k720p, ""}))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_MainSceneScreen, design, (ScreenSession::Options{Screen::Design, k720p, ""}))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_MainSceneScreen, design_1440p,
                  (ScreenSession::Options{Screen::Design, k1440p, ""}))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_MainSceneScreen, held_item,
                  (ScreenSession::Options{Screen::HeldItem, k720p, ""}))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_MainSceneScreen, win, (ScreenSession::Options{Screen::Win, k720p, ""}))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_MainSceneScreen, ad, (ScreenSession::Options{Screen::Ad, k720p, ""}))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

constexpr int kHeldFrames = 120;

// An item held over the room of a level with many items (level_33 has 14) against one held
// over level 1's (2 items), both played alone at 720p in this one run: the many-item frame
// is timed, the first level's the reference.
void BM_HeldItemManyItems(benchmark::State& state) {
    Timings few;
    {
        const std::unique_ptr<ScreenSession> first =
            OpenOrSkip(state, {Screen::HeldItem, k720p, "level_01"});
        if (!first) return;
        for (int frame = 0; frame < kHeldFrames; ++frame) {
            if (!TimeFrame(state, *first, few)) return;
        }
    }
    const std::unique_ptr<ScreenSession> many =
        OpenOrSkip(state, {Screen::HeldItem, k720p, "level_33"});
    if (!many) return;
    Timings timings;
    for (auto _ : state) {
        if (!TimeFrame(state, *many, timings)) break;
        state.SetIterationTime(timings.frames.back() / 1000.0);
    }
    if (timings.frames.empty()) return;
    const double p95 = engine::Percentile(timings.frames, 0.95);
    const double fewP95 = engine::Percentile(few.frames, 0.95);
    state.counters["median_ms"] = engine::Percentile(timings.frames, 0.5);
    state.counters["p95_ms"] = p95;
    state.counters["level_01_median_ms"] = engine::Percentile(few.frames, 0.5);
    state.counters["level_01_p95_ms"] = fewP95;
    state.counters["p95_x_level_01"] = p95 / fewP95;
}
BENCHMARK(BM_HeldItemManyItems)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kHeldFrames);

}  // namespace
}  // namespace game
