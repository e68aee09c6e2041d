#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Content/ContentLoader.h"
#include "game/Scene/MainScene.h"

namespace engine {
class Application;
}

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
    // What the autoplayer furnishes rooms with: "drag", "tap" or "keys".
    std::string input{"drag"};
    int windowWidth{540};
    int windowHeight{960};
    // Plays on the virtual clock with no window, no GL context and nothing drawn.
    bool simulate{false};
    // With simulate: where each won level's live counts go (SoakReport); empty: nowhere.
    std::filesystem::path soakReport;
    // Where the session is recorded; empty: the data directory's last-session recording, unless
    // the player turned recording off.
    std::filesystem::path record;
};

// Loads the content and builds the scene from it; null, with the problems in `errors`, when
// either is unusable. Touches no window: it may run beside the one that opens.
[[nodiscard]] std::unique_ptr<game::MainScene> PrepareGameScene(
    engine::Application& app, const PlayOptions& options, bool audioAfterFirstFrame,
    game::ContentLoader::Result& content, std::vector<std::string>& errors);

// The process exit code: 0, 1 when the platform failed, the data directory cannot hold a
// save or another game holds it ("Nook is already running with this data folder", shown in a
// window too on a desktop), or an asked-for output cannot be made (a screenshot of a
// simulation, the soak report), 2 for bad content or settings and, without a window, for a
// save that exists but cannot be used (the line the player would see goes to stderr), 3 when
// the autoplayer did not win its levels, 4 when its last save failed.
[[nodiscard]] int RunPlay(PlayOptions options);
