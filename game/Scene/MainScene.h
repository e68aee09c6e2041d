#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundEffectPlayer.h"
#include "engine/services/analytics/LocalAnalytics.h"
#include "engine/services/share/ShareService.h"
#include "engine/services/social/LocalSocialReporter.h"
#include "engine/vibration/VibrationService.h"
#include "game/Analytics/AdsAnalyticsEvents.h"
#include "game/Scene/MainSceneObjects.h"

namespace engine {
class Application;
}

namespace game {

struct ContentDatabase;
class LevelData;
class LookLibrary;

// The game's one scene: start-up and consent, the town, the room with its grid, items and
// storage, every screen of the level flow and the services behind them. While it lives it is
// the platform the game's code reaches through the shared services.
class MainScene {
public:
    struct Options {
        std::filesystem::path contentDir;  // settings.json
        std::filesystem::path fontDir;
        // Set: a debug run that plays this level every time, without the town.
        std::shared_ptr<const LevelData> levelForDebug;
        // With levelForDebug: the level is played outside the list (shared, or being made), and
        // winning it changes nothing of the player's progress.
        bool levelOutsideList{false};
        // The local ad network's behaviour.
        float adLoadDelay{1.0f};
        float adFailureRate{0.0f};
        float adCountdown{5.0f};
        // The sound starts only when StartAudio is called: a browser lets a page play sound
        // only after the player's first touch, and opening it costs the first frame.
        bool audioOnFirstTap{false};
        // The platform records each session (the settings offer "Record this session").
        bool sessionsRecorded{true};
        // How "Share" on a level of the player's hands its code on, and what it then says.
        // Unset: the code is copied to the clipboard.
        std::function<std::string(const std::string& code)> shareLevel;
        // Set where the platform hands the last session's recording to the player ("Save
        // replay" in the settings); false when there is none to hand.
        std::function<bool()> saveReplay;
        // Set: the settings offer "Create", which calls it to open the level editor.
        std::function<void()> openEditor;
    };

    // Null, with every problem appended to `errors`, when the settings are unusable.
    [[nodiscard]] static std::unique_ptr<MainScene> Build(engine::Application& app,
                                                          const ContentDatabase& content,
                                                          const Options& options,
                                                          std::vector<std::string>& errors);
    ~MainScene();
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    // Opens the sound device and makes the game's sounds; the second call does nothing.
    void StartAudio();

    // What tests and the autoplayer reach into.
    [[nodiscard]] const MainSceneObjects& Objects() const noexcept { return _objects; }

private:
    MainScene(engine::Application& app, bool audioOnFirstTap);

    engine::Application& _app;
    std::unique_ptr<engine::AudioDevice> _audio;
    std::unique_ptr<engine::SoundEffectPlayer> _sounds;
    engine::VibrationService _vibration;
    engine::LocalAnalytics _analytics;
    engine::LocalSocialReporter _social;
    std::unique_ptr<engine::ShareService> _share;
    AdsAnalyticsEvents _adsAnalytics;
    std::shared_ptr<LookLibrary> _looks;
    MainSceneObjects _objects;
};

}  // namespace game
