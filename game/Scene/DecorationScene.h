#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundEffectPlayer.h"
#include "engine/events/Subscriptions.h"
#include "engine/vibration/VibrationService.h"
#include "game/Content/ContentDatabase.h"

namespace engine {
class Application;
}

namespace game {

class LookLibrary;

// One level's decoration on its own: the room in the "Default" design, its grid, the storage
// platform with the level's items and the touch controller, so a player (or the autoplayer)
// can place every item; "OnLevelCompleted" puts a label on screen. A debugging entry until
// the level flow exists.
class DecorationScene {
public:
    // Null, with the reason logged, when the level is unknown.
    [[nodiscard]] static std::unique_ptr<DecorationScene> Build(
        engine::Application& app, const ContentDatabase& content, const std::string& levelId,
        const std::filesystem::path& fontDir, bool autoplay);
    // The same for a level from outside the content (the editor's).
    [[nodiscard]] static std::unique_ptr<DecorationScene> Build(
        engine::Application& app, const ContentDatabase& content,
        std::shared_ptr<const LevelData> level, const std::filesystem::path& fontDir,
        bool autoplay);
    ~DecorationScene();
    // "OnLevelCompleted" has been raised.
    [[nodiscard]] bool LevelCompleted() const noexcept { return _levelCompleted; }
    DecorationScene(const DecorationScene&) = delete;
    DecorationScene& operator=(const DecorationScene&) = delete;

private:
    explicit DecorationScene(engine::Application& app);
    void OnLevelCompleted() { _levelCompleted = true; }

    engine::Application& _app;
    bool _levelCompleted{false};
    engine::AudioDevice _audio;
    engine::SoundEffectPlayer _sounds;
    engine::VibrationService _vibration;
    std::shared_ptr<LookLibrary> _looks;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
