#include "engine/core/FaultReport.h"

#include <mutex>

namespace engine {
namespace {

// Asserts may fail on any thread (the scene is built beside the window).
std::mutex g_mutex;
std::filesystem::path g_replayFile;

}  // namespace

void FaultReport::SetReplayFile(std::filesystem::path file) {
    const std::lock_guard lock(g_mutex);
    g_replayFile = std::move(file);
}

std::string FaultReport::Note() {
    const std::lock_guard lock(g_mutex);
    if (g_replayFile.empty()) return {};
    return "; attach " + g_replayFile.string() + " to the fault report";
}

}  // namespace engine
