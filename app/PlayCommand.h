#pragma once

#include <filesystem>
#include <string>

// `nook play`: the game. Until the level flow exists it plays one level's decoration on its own
// (`--debug-level ID`).
struct PlayOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    std::string debugLevel;
    bool headless{false};
    bool autoplay{false};
    int frames{0};
    std::filesystem::path screenshot;
};

// The process exit code: 0, 1 when the platform failed, 2 for bad content, 3 when autoplay did
// not complete the level.
[[nodiscard]] int RunPlay(PlayOptions options);
