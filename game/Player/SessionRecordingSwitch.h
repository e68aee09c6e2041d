#pragma once

#include <filesystem>

namespace game {

// "Record this session": whether the game records its sessions in the data directory. Kept
// beside the save, not in it, so that a replay's starting save and the player's progress stay
// apart from it: the marker file is there only while it is off. A session reads it when it
// starts.
class SessionRecordingSwitch {
public:
    static constexpr const char* kOffMarker = "record-sessions-off";

    [[nodiscard]] static bool IsOn(const std::filesystem::path& dataDir);
    // False, with the switch as it was, when the marker could not be written or removed.
    static bool Set(const std::filesystem::path& dataDir, bool on);
};

}  // namespace game
