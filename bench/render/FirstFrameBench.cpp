#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <vector>

#include "BenchTime.h"
#include "FirstFrameProbeRun.h"

namespace engine {
namespace {

// A first frame against a bare SDL2 + GL ES 3 program's (a clear, a triangle
// and a pixel read back), each in a fresh process as a player starting the
// game sees it, run side by side so that a machine's drift weighs on all
// alike: "room" is the benchmark room, "game" the game's own start. Also
// against a window that is only cleared, which never has the driver build a
// program. Besides the ratios, when the program had loaded (main), when its
// window and renderer were ready, and when its scene was.
void BM_FirstFrame(benchmark::State& state, const char* what) {
    std::vector<double> bare, clear, first, ratios, clearRatios, main, window, scene;
    for (auto _ : state) {
        const std::optional<FirstFrame> b = RunFirstFrameProbe("bare");
        const std::optional<FirstFrame> c = RunFirstFrameProbe("clear");
        const std::optional<FirstFrame> r = RunFirstFrameProbe(what);
        if (!b || !c || !r) {
            state.SkipWithError("the first-frame probe failed (no offscreen GL ES 3 context?)");
            return;
        }
        state.SetIterationTime(r->total / 1000.0);
        bare.push_back(b->total);
        clear.push_back(c->total);
        first.push_back(r->total);
        ratios.push_back(r->total / b->total);
        clearRatios.push_back(r->total / c->total);
        main.push_back(r->main);
        window.push_back(r->window);
        scene.push_back(r->scene);
    }
    state.counters["bare_median_ms"] = Percentile(bare, 0.5);
    state.counters["first_frame_median_ms"] = Percentile(first, 0.5);
    state.counters["ratio_median"] = Percentile(ratios, 0.5);
    state.counters["ratio_max"] = Percentile(ratios, 1.0);
    state.counters["clear_median_ms"] = Percentile(clear, 0.5);
    state.counters["ratio_clear_median"] = Percentile(clearRatios, 0.5);
    state.counters["main_ms"] = Percentile(main, 0.5);
    state.counters["window_ms"] = Percentile(window, 0.5);
    state.counters["scene_ms"] = Percentile(scene, 0.5);
}
BENCHMARK_CAPTURE(BM_FirstFrame, room, "room")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_FirstFrame, game, "game")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// One run of each program, for GameOverBare; nullopt when either failed.
struct ProbePair {
    FirstFrame bare;
    FirstFrame game;
};
std::optional<ProbePair> BothOrNone(const std::optional<FirstFrame>& bare,
                                    const std::optional<FirstFrame>& game) {
    if (!bare || !game) return std::nullopt;
    return ProbePair{*bare, *game};
}

// Runs `pair` once an iteration and reports the game's first frame over the bare program's:
// the medians of both and the median and spread of their ratio.
void GameOverBare(benchmark::State& state, const std::function<std::optional<ProbePair>()>& pair,
                  const char* failure) {
    std::vector<double> bare, first, ratios;
    for (auto _ : state) {
        const std::optional<ProbePair> run = pair();
        if (!run) {
            state.SkipWithError(failure);
            return;
        }
        state.SetIterationTime(run->game.total / 1000.0);
        bare.push_back(run->bare.total);
        first.push_back(run->game.total);
        ratios.push_back(run->game.total / run->bare.total);
    }
    state.counters["bare_median_ms"] = Percentile(bare, 0.5);
    state.counters["first_frame_median_ms"] = Percentile(first, 0.5);
    state.counters["ratio_median"] = Percentile(ratios, 0.5);
    state.counters["ratio_min"] = Percentile(ratios, 0.0);
    state.counters["ratio_max"] = Percentile(ratios, 1.0);
}

constexpr int kPinnedCores = 2;

// The game's first frame against the bare program's, both held to the same two cores of this
// machine (and the driver to as many threads), as on a small laptop; side by side, as above.
void BM_FirstFramePinned(benchmark::State& state) {
    GameOverBare(
        state,
        [] {
            return BothOrNone(RunFirstFrameProbe("bare", {.cores = kPinnedCores}),
                              RunFirstFrameProbe("game", {.cores = kPinnedCores}));
        },
        "the first-frame probe failed (no GL ES 3 context, or no 2 cores?)");
}
BENCHMARK(BM_FirstFramePinned)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr int kMemoryFrames = 600;

// The peak resident memory of a 600-frame offscreen run, the game playing itself through its
// flow, against the bare program drawing its triangle as many frames, and against a window
// only cleared; side by side, as above.
void BM_PeakMemory(benchmark::State& state) {
    std::vector<double> bare, clear, game, extra, clearExtra;
    for (auto _ : state) {
        const std::optional<FirstFrame> b = RunFirstFrameProbe("bare", {.frames = kMemoryFrames});
        const std::optional<FirstFrame> c = RunFirstFrameProbe("clear", {.frames = kMemoryFrames});
        const std::optional<FirstFrame> g = RunFirstFrameProbe("game", {.frames = kMemoryFrames});
        if (!b || !c || !g) {
            state.SkipWithError("the first-frame probe failed (no offscreen GL ES 3 context?)");
            return;
        }
        if (b->peakKilobytes <= 0 || c->peakKilobytes <= 0 || g->peakKilobytes <= 0) {
            state.SkipWithError("the probe could not read its peak memory (/proc/self/status)");
            return;
        }
        bare.push_back(b->peakKilobytes / 1024.0);
        clear.push_back(c->peakKilobytes / 1024.0);
        game.push_back(g->peakKilobytes / 1024.0);
        extra.push_back((g->peakKilobytes - b->peakKilobytes) / 1024.0);
        clearExtra.push_back((g->peakKilobytes - c->peakKilobytes) / 1024.0);
    }
    state.counters["bare_peak_mb"] = Percentile(bare, 0.5);
    state.counters["clear_peak_mb"] = Percentile(clear, 0.5);
    state.counters["game_peak_mb"] = Percentile(game, 0.5);
    state.counters["extra_median_mb"] = Percentile(extra, 0.5);
    state.counters["extra_max_mb"] = Percentile(extra, 1.0);
    state.counters["extra_clear_median_mb"] = Percentile(clearExtra, 0.5);
}
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The game's first frame against the bare program's, each with an empty shader cache of its
// own, as the first start after an install or a driver update.
void BM_FirstFrameColdCache(benchmark::State& state) {
    GameOverBare(
        state,
        [] {
            const FreshShaderCache bareCache;
            const FreshShaderCache gameCache;
            return BothOrNone(RunFirstFrameProbe("bare", {.shaderCache = &bareCache.Path()}),
                              RunFirstFrameProbe("game", {.shaderCache = &gameCache.Path()}));
        },
        "the first-frame probe failed (no offscreen GL ES 3 context?)");
}
BENCHMARK(BM_FirstFrameColdCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr double kFrameBudgetMs = 25.0;

// The slowest frame of the first three levels the game plays from a fresh install, against a
// frame's budget of 25 ms: with an empty shader cache, where a program's first draw makes the
// driver compile it mid-play, and with the cache that run left, where it does not.
void BM_FirstLevelsSlowestFrame(benchmark::State& state) {
    std::vector<double> cold, warm, coldOver25, coldOver33, ratios;
    for (auto _ : state) {
        const FreshShaderCache cache;
        const std::optional<FirstFrame> c =
            RunFirstFrameProbe("levels", {.shaderCache = &cache.Path()});
        const std::optional<FirstFrame> w =
            RunFirstFrameProbe("levels", {.shaderCache = &cache.Path()});
        if (!c || !w) {
            state.SkipWithError("the first-frame probe failed (no offscreen GL ES 3 context?)");
            return;
        }
        state.SetIterationTime(c->slowest / 1000.0);
        cold.push_back(c->slowest);
        warm.push_back(w->slowest);
        coldOver25.push_back(c->over25);
        coldOver33.push_back(c->over33);
        ratios.push_back(c->slowest / kFrameBudgetMs);
    }
    state.counters["cold_slowest_median_ms"] = Percentile(cold, 0.5);
    state.counters["cold_slowest_max_ms"] = Percentile(cold, 1.0);
    state.counters["cold_over_25ms_median"] = Percentile(coldOver25, 0.5);
    state.counters["cold_over_33ms_median"] = Percentile(coldOver33, 0.5);
    state.counters["warm_slowest_median_ms"] = Percentile(warm, 0.5);
    state.counters["ratio_budget_median"] = Percentile(ratios, 0.5);
}
BENCHMARK(BM_FirstLevelsSlowestFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace engine
