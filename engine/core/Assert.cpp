/*
 * Logs failed contract checks and then aborts or returns false, depending on one process-wide flag
 * whose starting value comes from the build type.
 */
#include "engine/core/Assert.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/FaultReport.h"

namespace engine {
namespace {

#ifdef NDEBUG
std::atomic<bool> g_fatal{false};
#else
std::atomic<bool> g_fatal{true};
#endif

}  // namespace

void SetAssertsFatal(bool fatal) noexcept {
    g_fatal = fatal;
}

bool AssertsFatal() noexcept {
    return g_fatal;
}

namespace detail {

bool AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
    Log::Error("[Assert] " + std::string(message) + " (" + condition + ", " +
               std::filesystem::path(file).filename().string() + ":" + std::to_string(line) + ")" +
               FaultReport::Note());
    // The message is logged first, because nothing after abort would run to report it.
    if (g_fatal) std::abort();
    return false;
}

}  // namespace detail
}  // namespace engine
