/*
 * Plays a social service in memory: Init settles whether it started, and ActivateApp counts only
 * after a successful start.
 */
#include "engine/services/social/LocalSocialReporter.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

void LocalSocialReporter::Init(InitCallback onInitComplete, HideCallback onHideGame) {
    // Stored before the completion runs, so a completion that calls SetGameShown already reaches
    // the new callback.
    _onHideGame = std::move(onHideGame);
    if (_options.initializationSucceeds) {
        _initialized = true;
        Log::Info("[Social] initialised");
    } else {
        Log::Warning("[Social] could not initialise");
    }
    // Runs after a failure too, with the flag already settled.
    if (onInitComplete) onInitComplete();
}

void LocalSocialReporter::ActivateApp() {
    if (!_initialized) {
        Log::Warning("[Social] app activation ignored: not initialised");
        return;
    }
    ++_activations;
    Log::Info("[Social] app activation " + std::to_string(_activations) + " reported");
}

void LocalSocialReporter::SetGameShown(bool isGameShown) {
    if (_onHideGame) _onHideGame(isGameShown);
}

}  // namespace engine
