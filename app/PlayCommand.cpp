#include "app/PlayCommand.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "app/DataDirectory.h"
#include "app/SoakReport.h"
#include "engine/backends/headless/LiveCounts.h"
#include "engine/backends/headless/SimulationLoop.h"
#include "engine/backends/sdl/GameLoop.h"
#include "engine/backends/sdl/MessageWindow.h"
#include "engine/backends/sdl/VirtualGamepad.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/FaultReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReplayRecorder.h"
#include "game/Content/ContentLoader.h"
#include "game/InGame/Levels/SharedLevel.h"
#include "game/Player/PlayerData.h"
#include "game/Player/SessionRecording.h"
#include "game/Scene/FlowAutoplay.h"
#include "game/Scene/MainScene.h"

namespace {

constexpr std::uint32_t kRandomSeed = 1;

// Enough for any level of the pack at the autoplayer's pace, so a stuck run still ends.
constexpr int kAutoplayFramesPerLevel = 60 * 300;

game::DecorationAutoplay::Input InputFor(const PlayOptions& options) {
    if (options.input == "tap") return game::DecorationAutoplay::Input::Tap;
    // A gamepad's buttons are the keys' stand-ins.
    if (options.input == "keys" || options.input == "pad")
        return game::DecorationAutoplay::Input::Keys;
    return game::DecorationAutoplay::Input::Drag;
}

// The frame cap of an autoplayed run of `levels` levels; a run long enough to need more than a
// frame count holds is capped there (years of frames) rather than wrapping around.
int AutoplayFrameCap(int levels) {
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{kAutoplayFramesPerLevel} * levels,
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

std::unique_ptr<game::MainScene> PrepareGameScene(engine::Application& app,
                                                  const PlayOptions& options,
                                                  bool audioAfterFirstFrame,
                                                  game::ContentLoader::Result& content,
                                                  std::vector<std::string>& errors) {
    content = game::ContentLoader::Load(options.contentDir);
    if (!content.errors.empty()) {
        errors = content.errors;
        return nullptr;
    }
    game::MainScene::Options sceneOptions;
    sceneOptions.contentDir = options.contentDir;
    sceneOptions.fontDir = NOOK_FONT_DIR;
    // Opening the sound device waits for the sound server, and the first screen is silent.
    sceneOptions.audioOnFirstTap = audioAfterFirstFrame;
    if (!options.debugLevel.empty()) {
        const auto found = content.database.levels.find(options.debugLevel);
        if (found == content.database.levels.end()) {
            errors.push_back("no level \"" + options.debugLevel + "\" in the content");
            return nullptr;
        }
        sceneOptions.levelForDebug = found->second;
    }
    if (!options.levelCode.empty()) {
        const game::SharedLevel shared =
            game::SharedLevel::Open(options.levelCode, content.database);
        if (!shared.level) {
            errors.push_back("cannot play the level code: " + shared.error);
            return nullptr;
        }
        sceneOptions.levelForDebug = shared.level;
        sceneOptions.levelOutsideList = true;
    }
    return game::MainScene::Build(app, content.database, sceneOptions, errors);
}

int RunPlay(PlayOptions options) {
    // A code that cannot be played is refused before the data folder is touched: no lock, no
    // recording, nothing left behind.
    if (!options.levelCode.empty()) {
        const game::ContentLoader::Result content = game::ContentLoader::Load(options.contentDir);
        if (content.errors.empty()) {
            const game::SharedLevel shared =
                game::SharedLevel::Open(options.levelCode, content.database);
            if (!shared.level) {
                std::cerr << "cannot play the level code: " << shared.error << '\n';
                return 2;
            }
        }
    }
    if (options.simulate && options.input == "pad") {
        std::cerr << "--input pad needs SDL's gamepads, which --simulate does not start\n";
        return 1;
    }
    // Refused up front: a game whose every save fails would lose all the player does.
    if (const std::optional<std::string> problem = DataDirectoryProblem(options.dataDir)) {
        std::cerr << "cannot use the data directory \"" << options.dataDir.string()
                  << "\": " << *problem << '\n';
        return 1;
    }
    // One game per data folder: two would write over each other's progress.
    std::string message;
    const std::optional<engine::FolderLock> lock = LockDataDirectory(options.dataDir, message);
    if (!lock) {
        std::cerr << message << '\n';
        if (!options.headless && !options.simulate && engine::GameLoop::HasDisplay())
            engine::ShowMessageWindow("Nook", message);
        return 1;
    }
    if (options.simulate && (!options.screenshot.empty() || !options.screenshotDir.empty())) {
        std::cerr << "--simulate draws nothing, so it cannot write screenshots "
                     "(--screenshot, --screenshot-dir)\n";
        return 1;
    }
    std::optional<SoakReport> soak;
    if (!options.soakReport.empty() && !(soak = SoakReport::Open(options.soakReport))) return 1;

    // A shared level is played on its own: won once, it is done.
    if (!options.levelCode.empty()) options.levels = 1;
    engine::GameLoop::Options loop;
    const bool display = engine::GameLoop::HasDisplay();
    loop.headless = options.headless || options.simulate || !display;
    // Nobody could play a game nobody sees: without a display it plays itself, unless an
    // offscreen run was asked for (a number of frames, a screenshot).
    const bool autoplay = options.autoplay || (!display && !options.headless);
    if (autoplay && options.screenshotDir.empty() && !display && !options.simulate)
        options.screenshotDir = options.dataDir / "screenshots";
    loop.screenshot = options.screenshot;
    loop.windowSize = {options.windowWidth, options.windowHeight};
    loop.frames = options.frames;
    if (loop.frames <= 0 && loop.headless)
        loop.frames = autoplay ? AutoplayFrameCap(options.levels) : 1;

    engine::Application::Options settings;
    settings.persistentDataPath = options.dataDir;
    settings.randomSeed = kRandomSeed;
    engine::Application app(std::move(settings));
    app.SetScreenSize(loop.windowSize);
    game::ContentLoader::Result content;
    std::vector<std::string> errors;
    const auto prepare = [&] {
        return PrepareGameScene(app, options, !options.simulate, content, errors);
    };
    // The session's start is taken before the game touches the save.
    const engine::ReplayHeader header =
        game::SessionRecording::HeaderFor(app, options.contentDir, kRandomSeed);
    std::string problem;
    const std::unique_ptr<engine::ReplayRecorder> recorder =
        game::SessionRecording::Start(app, header, options.record, problem);
    if (!recorder && !problem.empty()) {
        if (!options.record.empty()) {
            std::cerr << problem << '\n';
            return 1;
        }
        // The game goes on unrecorded when its own recording cannot be made.
        engine::Log::Warning("[Replay] " + problem);
    }
    std::unique_ptr<game::MainScene> scene;
    loop.afterFirstFrame = [&scene] { scene->StartAudio(); };
    std::unique_ptr<engine::GameLoop> window;
    if (options.simulate || !options.levelCode.empty()) {
        // Nothing to draw, or a code that must be refused before any window opens.
        scene = prepare();
        if (scene && !options.simulate) window = engine::GameLoop::Open(loop);
    } else {
        // The window and its context take as long as the content and the scene, and need
        // neither: each on a thread of its own. The window shows only once the scene is there.
        std::future<std::unique_ptr<game::MainScene>> building =
            std::async(std::launch::async, prepare);
        window = engine::GameLoop::Open(loop);
        scene = building.get();
    }
    if (!scene) {
        for (const std::string& error : errors) std::cerr << error << '\n';
        if (recorder) std::cerr << "(content unusable" << engine::FaultReport::Note() << ")\n";
        return 2;
    }
    if (!options.simulate && !window) return 1;
    // A player in a window chooses on screen what to do about a save that cannot be used; a run
    // without one stops rather than play on unsaved.
    const game::PlayerData& player = game::PlayerData::Instance();
    if (loop.headless && (!player.ReadProblem().empty() || !player.SavingOff().empty())) {
        std::cerr << (player.ReadProblem().empty() ? player.SavingOff() : player.ReadProblem())
                  << '\n';
        return 2;
    }
    // Made only once the game can start: a refused level code leaves nothing behind.
    if (!options.screenshotDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.screenshotDir, error);
        if (error) {
            std::cerr << "cannot create " << options.screenshotDir << ": " << error.message()
                      << '\n';
            return 1;
        }
    }
    game::FlowAutoplay::Options autoplayOptions{
        options.levels, options.screenshotDir, options.metaTour, InputFor(options), {}};
    std::unique_ptr<engine::VirtualGamepad> pad;
    if (options.input == "pad") {
        std::string padProblem;
        pad = engine::VirtualGamepad::Attach(padProblem);
        if (!pad) {
            std::cerr << padProblem << '\n';
            return 1;
        }
        autoplayOptions.pressKey = [&pad](engine::Key key) {
            if (!pad->Press(key)) engine::Log::Error("[Autoplay] no gamepad button for a key");
        };
    }
    game::FlowAutoplay* autoplayer = nullptr;
    if (autoplay) {
        autoplayer = &app.GetScene()
                          .CreateGameObject("FlowAutoplay")
                          .AddComponent<game::FlowAutoplay>(scene->Objects(), autoplayOptions);
    }
    // Detached before the application goes, whichever way this returns.
    const std::unique_ptr<engine::Application, void (*)(engine::Application*)> detach(
        &app, [](engine::Application* played) { played->SetRecorder(nullptr); });
    if (options.simulate) {
        engine::SimulationLoop::Options simulation{.frames = loop.frames, .afterFrame = {}};
        if (soak && autoplayer != nullptr) {
            // Counted as each level is won, the same moment of the flow every level.
            simulation.afterFrame = [&, reported = 0](engine::Application& played) mutable {
                if (autoplayer->LevelsWon() == reported) return;
                reported = autoplayer->LevelsWon();
                soak->Write(reported, engine::LiveCounts::Of(played));
            };
        }
        engine::SimulationLoop::Run(app, simulation);
    } else if (const int result = window->Run(app); result != 0) {
        return result;
    }
    if (autoplayer == nullptr) return 0;
    if (player.LastSaveFailed()) {
        std::cerr << "the last save failed: "
                  << (player.SaveProblem().empty() ? player.SavingOff() : player.SaveProblem())
                  << '\n';
        return 4;
    }
    const int won = autoplayer->LevelsWon();
    if (won < options.levels) {
        std::cerr << "autoplay won " << won << " of " << options.levels << " levels\n";
        return 3;
    }
    const auto& placements = autoplayer->Placements();
    const auto& presses = autoplayer->PressesPerLevel();
    for (std::size_t level = 0; level < placements.size(); ++level) {
        std::cout << "level " << level + 1 << " placements: " << placements[level].drag
                  << " by drag, " << placements[level].tap << " by tap, " << placements[level].key
                  << " by key\n";
        // Everything pressed in the level, on every screen: the buttons as well as the items.
        const game::FlowAutoplay::Presses pressed =
            level < presses.size() ? presses[level] : game::FlowAutoplay::Presses{};
        std::cout << "level " << level + 1 << " presses: " << pressed.drag << " drags, "
                  << pressed.tap << " taps, " << pressed.key << " keys\n";
    }
    std::cout << "autoplay won " << won << " levels";
    if (!options.screenshotDir.empty())
        std::cout << "; screenshots in " << options.screenshotDir.string();
    std::cout << std::endl;
    return 0;
}
