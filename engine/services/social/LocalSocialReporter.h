#pragma once

#include "engine/services/social/SocialService.h"

namespace engine {

// A social service that stays on this machine: it starts at once (or fails to,
// when told so), counts and logs the activations reported after that, and lets
// the desktop play the part of its screens covering the game.
class LocalSocialReporter final : public SocialService {
public:
    struct Options {
        // False plays a service that cannot start, so the failure path runs for real.
        bool initializationSucceeds{true};
    };

    LocalSocialReporter() = default;
    explicit LocalSocialReporter(Options options) : _options(options) {}

    [[nodiscard]] bool IsInitialized() const override { return _initialized; }
    // Starting takes no time: `onInitComplete` runs before Init returns. Calling
    // Init again replaces the cover callback and runs the new completion.
    void Init(InitCallback onInitComplete, HideCallback onHideGame = {}) override;
    void ActivateApp() override;

    // Plays the service covering (false) or uncovering (true) the game: the cover
    // callback of the last Init is told, if there is one.
    void SetGameShown(bool isGameShown);

    [[nodiscard]] int ActivationCount() const noexcept { return _activations; }

private:
    Options _options;
    HideCallback _onHideGame;
    bool _initialized{false};
    int _activations{0};
};

}  // namespace engine
