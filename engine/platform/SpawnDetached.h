#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Starts the program argv[0] (looked up on PATH unless it contains a slash) with
// exactly the arguments in `argv`, without a shell, and returns at once. A
// detached thread waits for the child so that it never lingers as a zombie;
// nobody else may wait for it. Returns the child's id, or empty with a logged
// error when argv is empty or the program cannot be started. `onExit`, when
// given, is called on that thread with the child's exit status (-1 when a
// signal ended it); it must be safe to call from another thread.
[[nodiscard]] std::optional<pid_t> SpawnDetached(std::span<const std::string> argv,
                                                 std::function<void(int)> onExit = {});

}  // namespace engine
