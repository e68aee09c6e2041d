/*
 * Keeps an on/off setting as the absence or presence of a marker file, so a fresh data directory
 * counts as on.
 */
#include "game/Player/SessionRecordingSwitch.h"

#include <fstream>
#include <system_error>

namespace game {

bool SessionRecordingSwitch::IsOn(const std::filesystem::path& dataDir) {
    std::error_code error;
    return !std::filesystem::exists(dataDir / kOffMarker, error);
}

bool SessionRecordingSwitch::Set(const std::filesystem::path& dataDir, bool on) {
    const std::filesystem::path marker = dataDir / kOffMarker;
    if (on) {
        std::error_code error;
        std::filesystem::remove(marker, error);
        // Removing a marker that is not there is no error, so switching on twice succeeds.
        return !error;
    }
    std::ofstream out(marker);
    out << "Sessions are not recorded while this file is here.\n";
    // Flushing here makes a failed write show in the result; a failed open shows too.
    return static_cast<bool>(out.flush());
}

}  // namespace game
