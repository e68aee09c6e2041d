#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../render/BenchTime.h"

extern char** environ;

namespace engine {
namespace {

// What a simulated level may cost: a thousand of them in well under a minute.
constexpr double kBudgetMillisecondsPerLevel = 20.0;
constexpr int kLevels = 100;

// CPU seconds (user and system) of one `nook play --autoplay --simulate` run of `levels`
// levels on a fresh install, in a process of its own; nothing when it fails.
std::optional<double> SimulatedRunSeconds(int levels) {
    char folder[] = "/tmp/nook-simulation-XXXXXX";
    if (mkdtemp(folder) == nullptr) return std::nullopt;
    std::vector<std::string> words{NOOK_BINARY,  "play",     "--autoplay",
                                   "--simulate", "--levels", std::to_string(levels),
                                   "--data-dir", folder};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    const bool ran = spawned == 0 && wait4(child, &status, 0, &usage) == child &&
                     WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!ran) return std::nullopt;
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The whole flow of a level without drawing, consent to rate prompt, per level: a run of one
// level is taken off a run of one more than kLevels, so the start-up does not count.
void BM_SimulatedLevel(benchmark::State& state) {
    std::vector<double> perLevel;
    for (auto _ : state) {
        const std::optional<double> one = SimulatedRunSeconds(1);
        const std::optional<double> many = SimulatedRunSeconds(kLevels + 1);
        if (!one || !many) {
            state.SkipWithError("the simulated run failed");
            return;
        }
        perLevel.push_back((*many - *one) * 1000.0 / kLevels);
        state.SetIterationTime(*many);
    }
    const double median = Percentile(perLevel, 0.5);
    state.counters["cpu_ms_per_level"] = median;
    state.counters["budget_ms"] = kBudgetMillisecondsPerLevel;
    state.counters["x_budget"] = median / kBudgetMillisecondsPerLevel;
}
BENCHMARK(BM_SimulatedLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace engine
