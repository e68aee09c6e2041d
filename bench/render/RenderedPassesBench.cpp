#include <benchmark/benchmark.h>

#include <optional>

#include "FirstFrameProbeRun.h"

namespace engine {
namespace {

constexpr int kBareFrames = 600;
constexpr double kFrameBudgetMs = 25.0;

double Megabytes(double kilobytes) {
    return kilobytes / 1024.0;
}

// A whole evening: the game playing the level list through its flow twice, every frame
// drawn offscreen, in a fresh process, against the bare program drawing its triangle 600
// frames (its memory stays flat after the first). Its peak memory over bare in each pass
// (the second pass's peak is its own), what stays resident at each pass's end and the
// slowest frame of each against a frame's budget of 25 ms. Minutes long: filter it in by
// name.
void BM_RenderedPasses(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<FirstFrame> bare = RunFirstFrameProbe("bare", {.frames = kBareFrames});
        const std::optional<FirstFrame> game = RunFirstFrameProbe("passes");
        if (!bare || !game || bare->peakKilobytes <= 0) {
            state.SkipWithError("the first-frame probe failed (no offscreen GL ES 3 context?)");
            return;
        }
        const double base = bare->peakKilobytes;
        state.counters["bare_peak_mb"] = Megabytes(base);
        state.counters["pass1_extra_mb"] = Megabytes(game->passPeakKilobytes[0] - base);
        state.counters["pass2_extra_mb"] = Megabytes(game->passPeakKilobytes[1] - base);
        state.counters["peak_growth_mb"] =
            Megabytes(game->passPeakKilobytes[1] - game->passPeakKilobytes[0]);
        state.counters["pass1_end_mb"] = Megabytes(game->passEndKilobytes[0]);
        state.counters["end_growth_mb"] =
            Megabytes(game->passEndKilobytes[1] - game->passEndKilobytes[0]);
        state.counters["pass1_slowest_ms"] = game->passSlowest[0];
        state.counters["pass2_slowest_ms"] = game->passSlowest[1];
        state.counters["pass1_over_25ms"] = game->passOver25[0];
        state.counters["pass2_over_25ms"] = game->passOver25[1];
        state.counters["pass1_slowest_x_budget"] = game->passSlowest[0] / kFrameBudgetMs;
    }
}
BENCHMARK(BM_RenderedPasses)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace engine
