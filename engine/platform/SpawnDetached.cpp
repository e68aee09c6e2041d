#include "engine/platform/SpawnDetached.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

std::optional<pid_t> SpawnDetached(std::span<const std::string> argv) {
    if (argv.empty()) {
        Log::Error("[Process] nothing to start");
        return std::nullopt;
    }
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    // posix_spawnp takes char* const[] but never writes through it.
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    pid_t child = 0;
    // NOTE: glibc reports a failed exec (missing program, no permission) here,
    // not as an exit status of the child.
    const int error =
        posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ);
    if (error != 0) {
        Log::Error("[Process] cannot start " + argv[0] + ": " + std::strerror(error));
        return std::nullopt;
    }
    // A double fork would need fork() in a threaded program; a waiting thread is
    // simpler and costs nothing while the child runs.
    std::thread([child] {
        while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return child;
}

}  // namespace engine
