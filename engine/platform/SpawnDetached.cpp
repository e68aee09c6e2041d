#include "engine/platform/SpawnDetached.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {

std::optional<pid_t> SpawnDetached(std::span<const std::string> argv,
                                   std::function<void(int)> onExit) {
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
    std::thread([child, onExit = std::move(onExit)] {
        int status = 0;
        pid_t waited = -1;
        while ((waited = waitpid(child, &status, 0)) == -1 && errno == EINTR) {
        }
        if (!onExit) return;
        onExit(waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }).detach();
    return child;
}

}  // namespace engine
