#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchTime.h"

extern char** environ;

namespace engine {
namespace {

// What the probe prints: the phases of one first frame, in milliseconds.
struct FirstFrame {
    double total{0}, context{0}, shaders{0}, scene{0}, render{0};
};

// Runs the probe in a fresh process (no shell; it inherits LP_NUM_THREADS and
// the rest of the environment) and reads its line back.
std::optional<FirstFrame> Probe(const char* what) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = NOOK_FIRST_FRAME_PROBE;
    std::string argument = what;
    char* argv[] = {program.data(), argument.data(), nullptr};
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
    if (!(line >> frame.total >> frame.context >> frame.shaders >> frame.scene >> frame.render))
        return std::nullopt;
    return frame;
}

// A first frame against a bare SDL2 + GL ES 3 window's (one clear), each in a
// fresh process as a player starting the game sees it, in pairs so that a
// machine's drift weighs on both alike: "room" is the benchmark room, "game"
// the game's own opening screen.
void BM_FirstFrame(benchmark::State& state, const char* what) {
    std::vector<double> bare, first, ratios, context, shaders, scene, render;
    for (auto _ : state) {
        const std::optional<FirstFrame> b = Probe("bare");
        const std::optional<FirstFrame> r = Probe(what);
        if (!b || !r) {
            state.SkipWithError("the first-frame probe failed (no offscreen GL ES 3 context?)");
            return;
        }
        state.SetIterationTime(r->total / 1000.0);
        bare.push_back(b->total);
        first.push_back(r->total);
        ratios.push_back(r->total / b->total);
        context.push_back(r->context);
        shaders.push_back(r->shaders);
        scene.push_back(r->scene);
        render.push_back(r->render);
    }
    state.counters["bare_median_ms"] = Percentile(bare, 0.5);
    state.counters["first_frame_median_ms"] = Percentile(first, 0.5);
    state.counters["ratio_median"] = Percentile(ratios, 0.5);
    state.counters["ratio_max"] = Percentile(ratios, 1.0);
    state.counters["context_ms"] = Percentile(context, 0.5);
    state.counters["shaders_ms"] = Percentile(shaders, 0.5);
    state.counters["scene_ms"] = Percentile(scene, 0.5);
    state.counters["first_render_ms"] = Percentile(render, 0.5);
}
BENCHMARK_CAPTURE(BM_FirstFrame, room, "room")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_FirstFrame, game, "game")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace engine
