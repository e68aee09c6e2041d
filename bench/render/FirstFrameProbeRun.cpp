/*
 * Starts the probe program as a child process with an adjusted copy of this process's environment,
 * collects what it prints through a pipe, and parses that text into a FirstFrame. The options
 * decide which environment entries are swapped and whether the child is held to a few cores.
 * Failures along the way, from too few cores to a non-zero exit or a short line, come back as
 * nullopt. The temporary cache folder must outlive the run that is given its path.
 */
#include "FirstFrameProbeRun.h"

#include <sched.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BenchTime.h"

extern char** environ;

namespace engine {
namespace {

// Mesa's: where the driver keeps the programs it compiled, between runs.
constexpr std::string_view kCacheVariable = "MESA_SHADER_CACHE_DIR=";
// Mesa's software rasteriser: how many threads it draws with (by default, one per core).
constexpr std::string_view kThreadsVariable = "LP_NUM_THREADS=";

// Matches by prefix, name and equals sign together, and only for options that are set, so an
// inherited value stays when the caller asked for nothing.
bool Replaced(std::string_view variable, const ProbeOptions& options) {
    return (options.shaderCache != nullptr && variable.rfind(kCacheVariable, 0) == 0) ||
           (options.cores > 0 && variable.rfind(kThreadsVariable, 0) == 0);
}

// The first `count` cores this thread may run on; empty when it has fewer.
std::optional<cpu_set_t> FirstCores(int count) {
    // Goes up from CPU 0 and stops once enough are chosen: with CPUs 2, 3 and 5 allowed and a
    // count of 2, it picks 2 and 3.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return std::nullopt;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&chosen) < count; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &chosen);
    }
    if (CPU_COUNT(&chosen) < count) return std::nullopt;
    return chosen;
}

bool ReadPasses(std::istream& line, FirstFrame& frame) {
    for (int pass = 0; pass < 2; ++pass) {
        if (!(line >> frame.passPeakKilobytes[pass] >> frame.passEndKilobytes[pass] >>
              frame.passSlowest[pass] >> frame.passOver25[pass]))
            return false;
    }
    return true;
}

}  // namespace

FreshShaderCache::FreshShaderCache() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nook-shader-cache-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place; if it fails, _path stays empty and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
}

FreshShaderCache::~FreshShaderCache() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

std::optional<FirstFrame> RunFirstFrameProbe(const char* what, const ProbeOptions& options) {
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (!Replaced(*variable, options)) environment.push_back(*variable);
    }
    // Declared outside the if because the environment holds bare pointers into these strings until
    // the spawn.
    std::string cacheVariable;
    if (options.shaderCache != nullptr) {
        cacheVariable = std::string(kCacheVariable) + options.shaderCache->string();
        environment.push_back(cacheVariable.data());
    }
    std::string threadsVariable;
    std::optional<cpu_set_t> pinned;
    cpu_set_t own;
    if (options.cores > 0) {
        pinned = FirstCores(options.cores);
        if (!pinned || sched_getaffinity(0, sizeof own, &own) != 0) return std::nullopt;
        threadsVariable = std::string(kThreadsVariable) + std::to_string(options.cores);
        environment.push_back(threadsVariable.data());
    }
    environment.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = NOOK_FIRST_FRAME_PROBE;
    std::string argument = what;
    std::string frameCount = std::to_string(options.frames);
    // NOTE: the child inherits the affinity of the thread that spawns it, so this thread takes
    // the chosen cores for the spawn and gets its own back straight after.
    if (pinned) sched_setaffinity(0, sizeof *pinned, &*pinned);
    // Read as late as possible, so that preparing the environment and the pipe does not count
    // towards the child's start.
    std::string startedAt = std::to_string(
        std::chrono::duration_cast<std::chrono::nanoseconds>(BenchClock::now().time_since_epoch())
            .count());
    char* argv[] = {program.data(), argument.data(), startedAt.data(), frameCount.data(), nullptr};
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environment.data());
    if (pinned) sched_setaffinity(0, sizeof own, &own);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before the loop below, or read would never see the end of
    // the output.
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    // Drained before waitpid, so a child with much to print cannot block on a full pipe while this
    // side waits for its exit.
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
    const std::string_view kind = what;
    // The extra numbers follow the five common ones on the same stream, so they must be read after
    // them.
    if (kind == "levels" && !(line >> frame.slowest >> frame.over25 >> frame.over33))
        return std::nullopt;
    if (kind == "passes" && !ReadPasses(line, frame)) return std::nullopt;
    return frame;
}

}  // namespace engine
