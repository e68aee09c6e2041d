#pragma once

#include <functional>

namespace engine {

// The social port: the game reports that it was activated, once the service has
// started. Callbacks run on the main thread.
//
// The running application has at most one shared instance, set by whoever builds
// the scene; without one, the game reports nothing.
class SocialService {
public:
    using InitCallback = std::function<void()>;
    // False while the service's own screens cover the game, true when it is shown again.
    using HideCallback = std::function<void(bool isGameShown)>;

    virtual ~SocialService() = default;

    [[nodiscard]] virtual bool IsInitialized() const = 0;
    // Starts the service; `onInitComplete` runs when starting has ended, whether or
    // not it succeeded (ask IsInitialized). `onHideGame` may be empty.
    virtual void Init(InitCallback onInitComplete, HideCallback onHideGame = {}) = 0;
    // Reports an app activation; ignored (with a warning) before the service has started.
    virtual void ActivateApp() = 0;

    // Not owned; null to take it back. Kept per application.
    static void SetShared(SocialService* service);
    [[nodiscard]] static SocialService* Shared();
};

}  // namespace engine
