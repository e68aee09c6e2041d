#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ReplayFile.h"

namespace engine {
class Application;
class ReplayRecorder;
}  // namespace engine

// What a session recording and its replay share, on every platform: the file names, the header
// of the session about to start, the state digest both compare, and the start of a recording.
namespace game::SessionRecording {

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

// Records the session that starts with `header` into `file`, or, with no file, into the data
// directory's last session (the one before kept as the previous) while "Record this session"
// is on. The recorder is attached to `app` and named in fault reports; detach it before either
// goes. Null with `error` empty when nothing is to be recorded, with `error` set when the file
// could not be made.
[[nodiscard]] std::unique_ptr<engine::ReplayRecorder> Start(engine::Application& app,
                                                            const engine::ReplayHeader& header,
                                                            const std::filesystem::path& file,
                                                            std::string& error);

}  // namespace game::SessionRecording
