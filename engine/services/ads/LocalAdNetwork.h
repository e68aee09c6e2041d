#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/ads/AdNetwork.h"

namespace engine {

class Font;
class LocalAdView;

// An ad network that runs on the device, so the whole rewarded flow works
// without a server: loads take a configurable time and fail at a configurable
// rate (drawn from the application's Random), and a shown advertisement is a
// full-screen view with a countdown. The reward is granted when the countdown
// ends, which is also when the close button becomes usable; a tap on the
// click area reports a click.
//
// Timers run on unscaled time: the network does not stop when the game pauses.
// Notifications are queued and delivered from this component's Update, in the
// order they arose; those raised while delivering wait for the next frame.
class LocalAdNetwork final : public Component, public AdNetwork {
public:
    static constexpr float kDefaultLoadDelay = 1.0f;
    static constexpr float kDefaultCountdown = 5.0f;

    void Initialize(std::string sdkKey, std::function<void()> onInitialized) override;
    void SetRewardedAdCallbacks(const std::string& adUnitId,
                                RewardedAdCallbacks callbacks) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    [[nodiscard]] bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    // Seconds from a load request to its outcome.
    void SetLoadDelay(float seconds) noexcept { _loadDelay = seconds; }
    // Chance in 0..1 that a load fails: 0 never, 1 always.
    void SetFailureRate(float rate) noexcept { _failureRate = rate; }
    // Seconds an advertisement plays before its reward and its close button.
    void SetCountdown(float seconds) noexcept { _countdown = seconds; }
    // The face of the ad's texts; takes effect when the view is first built.
    void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }

    // Closes the showing advertisement at once, as the platform's back key
    // would; before the countdown has ended its reward is forfeited.
    void CloseAd();
    // The full-screen view, built by the first show; nullptr before.
    [[nodiscard]] LocalAdView* View() const noexcept { return _view.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        RewardedAdCallbacks callbacks;
        UnitState state{UnitState::Idle};
        float loadRemaining{0.0f};
    };
    using Notification = std::function<void()> RewardedAdCallbacks::*;

    void Post(const std::string& adUnitId, Notification notification);
    void AdvanceLoads(float deltaTime);
    void AdvanceCountdown(float deltaTime);
    void ShowCountdown();
    void Deliver();
    LocalAdView& EnsureView();

    float _loadDelay{kDefaultLoadDelay};
    float _failureRate{0.0f};
    float _countdown{kDefaultCountdown};
    std::shared_ptr<Font> _font;

    bool _initializing{false};
    bool _initialized{false};
    std::function<void()> _onInitialized;
    std::map<std::string, Unit, std::less<>> _units;
    std::vector<std::function<void()>> _pending;

    // The advertisement on screen.
    std::optional<std::string> _showingUnit;
    float _countdownRemaining{0.0f};
    bool _rewardGranted{false};
    Ref<LocalAdView> _view;
};

}  // namespace engine
