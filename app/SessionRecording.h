#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/ReplayFile.h"

namespace engine {
class Application;
}

// What a session recording and its replay share: the file names, the header of the session
// about to start, and the state digest both compare.
namespace SessionRecording {

// In the data directory: the last session's recording, and the one before it.
inline constexpr const char* kLastSession = "last-session.nookreplay";
inline constexpr const char* kPreviousSession = "previous-session.nookreplay";
inline constexpr const char* kSaveFile = "save.bin";

// A 64-bit FNV-1a over every file's path under `contentDir` and its bytes, in path order.
[[nodiscard]] std::uint64_t ContentHash(const std::filesystem::path& contentDir);
// The save file's bytes, none when there is no readable save.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadSave(const std::filesystem::path& dir);
[[nodiscard]] engine::ReplayHeader HeaderFor(const engine::Application& app,
                                             const std::filesystem::path& contentDir,
                                             std::uint32_t randomSeed);
// The save file on disk, the game time and the next random number.
[[nodiscard]] std::uint64_t Digest(engine::Application& app);
// Keeps the last session's recording as the previous one; the path to record the new one to.
[[nodiscard]] std::filesystem::path RotateLastSession(const std::filesystem::path& dataDir);

}  // namespace SessionRecording
