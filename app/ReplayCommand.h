#pragma once

#include <cstdint>
#include <filesystem>

// `nook replay FILE`: plays a recorded session again through the game's own input paths, from
// the save it started with, in a new data directory.
struct ReplayOptions {
    std::filesystem::path file;
    std::filesystem::path contentDir;
    // Where the replayed session keeps its save and analytics; must be new or empty. Empty: a
    // temporary directory, removed afterwards.
    std::filesystem::path dataDir;
    bool headless{false};
    bool simulate{false};
    std::filesystem::path screenshotDir;
    // Stop after this many steps; 0: play them all.
    std::int64_t until{0};
    // Times real time in a window; headless and simulated replays run as fast as they can.
    double speed{1.0};
    // Play a recording of other content or another version too.
    bool force{false};
};

// The process exit code: 0 when the session played to its end as recorded, 1 when the
// platform or the data directory failed, 2 for a damaged file, a refused one (another version
// or content) or bad content, 3 when the replay parted from the recording (the step is said).
[[nodiscard]] int RunReplay(const ReplayOptions& options);
