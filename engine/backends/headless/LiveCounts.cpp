/*
 * Takes a snapshot of what is alive by asking the application's parts for their counts and the
 * kernel for the process's memory. Only the memory figure can be missing; the other counts are
 * returned regardless.
 */
#include "engine/backends/headless/LiveCounts.h"

#include <unistd.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"

namespace engine {
namespace {

std::optional<std::size_t> ResidentKilobytes() {
    // The second field is the resident set, in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t sizePages = 0;
    std::size_t residentPages = 0;
    // Fails as well when the file did not open.
    if (!(statm >> sizePages >> residentPages)) {
        static bool reported = false;
        if (!reported) Log::Error("[LiveCounts] cannot read /proc/self/statm");
        reported = true;
        return std::nullopt;
    }
    // Multiplied before dividing, to lose nothing early: 250 pages of 4096 bytes are 1000 KB.
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

}  // namespace

LiveCounts LiveCounts::Of(Application& app) {
    LiveCounts counts;
    counts.eventHandlers = app.Events().TotalHandlerCount();
    counts.gameObjects = app.GetScene().ObjectCount();
    counts.components = app.GetScene().FindObjectsOfType<Component>(true).size();
    counts.routines = app.Routines().RunningCount();
    counts.tweens = app.Tweens().Count();
    counts.residentKilobytes = ResidentKilobytes();
    return counts;
}

}  // namespace engine
