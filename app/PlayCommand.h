#pragma once

#include <filesystem>
#include <string>

// `nook play`: the game. Without a display it plays itself headless (`--autoplay`) for three
// levels and says where the pictures of each phase are.
struct PlayOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    std::string debugLevel;
    // A shared level's code: that level, outside the list, every time.
    std::string levelCode;
    bool headless{false};
    bool autoplay{false};
    int frames{0};
    std::filesystem::path screenshot;
    int levels{3};
    std::filesystem::path screenshotDir;
    bool metaTour{false};
    int windowWidth{540};
    int windowHeight{960};
    // Plays on the virtual clock with no window, no GL context and nothing drawn.
    bool simulate{false};
    // With simulate: where each won level's live counts go (SoakReport); empty: nowhere.
    std::filesystem::path soakReport;
};

// The process exit code: 0, 1 when the platform failed, the data directory cannot hold a
// save, or an asked-for output cannot be made (a screenshot of a simulation, the soak report),
// 2 for bad content or settings, 3 when the autoplayer did not win its levels.
[[nodiscard]] int RunPlay(PlayOptions options);
