#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchTime.h"

extern char** environ;

namespace engine {
namespace {

// What the probe prints: the moments of one start in milliseconds from the process's start,
// and its peak memory.
struct FirstFrame {
    double total{0}, main{0}, window{0}, scene{0};
    double peakKilobytes{0};
};

// Runs the probe in a fresh process (no shell; it inherits LP_NUM_THREADS and
// the rest of the environment), its clock started here, and reads its line back.
std::optional<FirstFrame> Probe(const char* what, int frames = 1) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = NOOK_FIRST_FRAME_PROBE;
    std::string argument = what;
    std::string frameCount = std::to_string(frames);
    std::string startedAt = std::to_string(
        std::chrono::duration_cast<std::chrono::nanoseconds>(BenchClock::now().time_since_epoch())
            .count());
    char* argv[] = {program.data(), argument.data(), startedAt.data(), frameCount.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    FirstFrame frame;
    std::istringstream line(output);
    if (!(line >> frame.total >> frame.main >> frame.window >> frame.scene >> frame.peakKilobytes))
        return std::nullopt;
    return frame;
}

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
        const std::optional<FirstFrame> b = Probe("bare");
        const std::optional<FirstFrame> c = Probe("clear");
        const std::optional<FirstFrame> r = Probe(what);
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

constexpr int kMemoryFrames = 600;

// The peak resident memory of a 600-frame offscreen run, the game playing itself through its
// flow, against the bare program drawing its triangle as many frames, and against a window
// only cleared; side by side, as above.
void BM_PeakMemory(benchmark::State& state) {
    std::vector<double> bare, clear, game, extra, clearExtra;
    for (auto _ : state) {
        const std::optional<FirstFrame> b = Probe("bare", kMemoryFrames);
        const std::optional<FirstFrame> c = Probe("clear", kMemoryFrames);
        const std::optional<FirstFrame> g = Probe("game", kMemoryFrames);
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

}  // namespace
}  // namespace engine
