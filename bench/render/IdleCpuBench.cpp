#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchTime.h"

extern char** environ;

namespace game {
namespace {

using namespace std::chrono_literals;

// Time for the opening screen to finish its animations before it is left alone.
constexpr auto kSettle = 3s;
constexpr auto kMeasured = 5s;
constexpr int kWindowLooks = 100;

enum class IdleScreen { Consent, Town };

// What a command printed, its first line; empty when it failed or printed nothing.
std::string FirstLine(const std::string& command) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return {};
    char line[256]{};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    if (pclose(pipe) != 0 || !read) return {};
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

bool Succeeds(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The game with its output thrown away; its process id, or empty when it could not start.
std::optional<pid_t> StartNook(std::vector<std::string> arguments) {
    std::string program = NOOK_BINARY;
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    return child;
}

// The user and system CPU time a process has used so far, in clock ticks; empty when gone.
std::optional<long> CpuTicks(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program's name, in parentheses, may hold spaces: the fields are counted after it.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    long user = 0, system = 0;
    // From the state (the third field) on; user time is the 14th, system time the 15th.
    for (int index = 3; index < 14; ++index) fields >> field;
    if (!(fields >> user >> system)) return std::nullopt;
    return user + system;
}

// A scratch data directory, removed with it.
class ScratchData {
public:
    ScratchData()
        : _path(std::filesystem::temp_directory_path() /
                ("nook-bench-idle-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(_path);
    }
    ~ScratchData() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

private:
    std::filesystem::path _path;
};

// Ends the game when it goes out of scope.
struct Running {
    pid_t process;
    ~Running() {
        kill(process, SIGTERM);
        int status = 0;
        waitpid(process, &status, 0);
    }
};

// The CPU seconds per wall second of `nook play` in a real window left alone on its opening
// screen, visible but without the focus, as when the player has gone to another program: on
// a fresh install that is the consent screen, once it is accepted the town. Its goal is an
// absolute budget, so it has no program run beside it. Needs an X display (DISPLAY, e.g.
// Xvfb) and xdotool, which finds the window and gives the focus to the root window.
void BM_IdleCpu(benchmark::State& state, IdleScreen screen) {
    if (std::getenv("DISPLAY") == nullptr || FirstLine("xdotool version").empty()) {
        state.SkipWithError("needs an X display (DISPLAY) and xdotool");
        return;
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    for (auto _ : state) {
        const ScratchData data;
        const std::string dataDir = data.Path().string();
        if (screen == IdleScreen::Town) {
            // Accepts the consent and saves; the autoplayer stops before it has won anything,
            // which it reports as a failure, so only the save tells.
            if (const std::optional<pid_t> setup =
                    StartNook({"play", "--headless", "--autoplay", "--frames", "70", "--data-dir",
                               dataDir})) {
                int status = 0;
                waitpid(*setup, &status, 0);
            }
            if (!std::filesystem::exists(data.Path() / "save.bin")) {
                state.SkipWithError("the run that accepts the consent saved nothing");
                return;
            }
        }
        const std::optional<pid_t> started = StartNook({"play", "--data-dir", dataDir});
        if (!started) {
            state.SkipWithError("cannot start nook");
            return;
        }
        const Running game{*started};
        const std::string pid = std::to_string(game.process);
        std::string window;
        for (int look = 0; look < kWindowLooks && window.empty(); ++look) {
            std::this_thread::sleep_for(100ms);
            window = FirstLine("xdotool search --onlyvisible --pid " + pid);
        }
        if (window.empty()) {
            state.SkipWithError("the game showed no window");
            return;
        }
        std::this_thread::sleep_for(kSettle);
        const std::string root = FirstLine("xdotool search --maxdepth 0 --name ''");
        if (root.empty() || !Succeeds("xdotool mousemove 0 0 windowfocus --sync " + root) ||
            FirstLine("xdotool getwindowfocus") == window) {
            state.SkipWithError("the game's window kept the focus");
            return;
        }
        // What moved when the focus went (a prompt's pulse, the camera's sway) comes to rest
        // first: the row is the screen left alone, not the moment it was left.
        std::this_thread::sleep_for(kSettle);
        const std::optional<long> before = CpuTicks(game.process);
        const engine::BenchClock::time_point start = engine::BenchClock::now();
        std::this_thread::sleep_for(kMeasured);
        const std::optional<long> after = CpuTicks(game.process);
        const double wall = engine::Milliseconds(engine::BenchClock::now() - start) / 1000.0;
        if (!before || !after) {
            state.SkipWithError("the game stopped while it was measured");
            return;
        }
        state.counters["cpu_s_per_s"] =
            static_cast<double>(*after - *before) / static_cast<double>(ticksPerSecond) / wall;
    }
}
BENCHMARK_CAPTURE(BM_IdleCpu, consent, IdleScreen::Consent)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleCpu, town, IdleScreen::Town)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace game
