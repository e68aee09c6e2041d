#pragma once

#include <string>

#include "game/Ads/AdsSettings.h"
#include "game/Base/SingletonBehaviour.h"

namespace engine {
class AdNetwork;
}

namespace game {

class AdsAnalytics;

// The game's one gateway to the ad network. Once started it keeps one
// rewarded advertisement loaded, retrying failed loads after 2, 4, 8, 16, 32
// and then every 64 seconds of game time; it shows it on request for a named
// placement, reports each step to analytics and raises
// "OnRewardAdDisplayedAndRewarded" with the placement when the reward is granted.
//
// The network and the analytics are set when the scene is built and must
// outlive this component; without analytics nothing is reported.
class AdsManager final : public SingletonBehaviour<AdsManager> {
public:
    void SetAdNetwork(engine::AdNetwork* adNetwork) noexcept { _adNetwork = adNetwork; }
    void SetAnalytics(AdsAnalytics* analytics) noexcept { _analytics = analytics; }
    void SetSettings(AdsSettings settings);

    // Starts the network, after the player's consent. Later calls do nothing.
    void InitializeAds();
    [[nodiscard]] bool IsRewardAdReady() const;
    // Shows the loaded rewarded advertisement; false (and nothing shown) when none is ready.
    bool ShowRewardedAd(const std::string& adPlacement);

private:
    // On the network's initialised notification.
    void Initialize();
    void LoadRewardedAd();

    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed();
    void OnRewardedAdDisplayed();
    void OnRewardedAdFailedToDisplay();
    void OnRewardedAdClicked();
    void OnRewardedAdReceivedReward();
    void OnRewardedAdHidden();

    engine::AdNetwork* _adNetwork{nullptr};
    AdsAnalytics* _analytics{nullptr};
    std::string _sdkKey;
    bool _started{false};

    std::string _rewardedAdUnitId;
    int _rewardedAdRetryAttempt{0};
    bool _adClicked{false};
    bool _rewardCollected{false};
    std::string _lastRewardedAdPlacement;
};

}  // namespace game
