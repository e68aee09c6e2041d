#pragma once

#include <functional>
#include <string>

namespace engine {

// Notifications of one rewarded ad unit. An empty function is not called.
struct RewardedAdCallbacks {
    std::function<void()> onLoaded;
    std::function<void()> onLoadFailed;
    std::function<void()> onDisplayed;
    std::function<void()> onDisplayFailed;
    std::function<void()> onClicked;
    std::function<void()> onHidden;
    std::function<void()> onReceivedReward;
};

// The port to an ad network serving rewarded advertisements.
//
// Every notification (initialised and the ad unit's callbacks) is delivered on
// the main thread in a later application frame, never from inside the call
// that caused it, so a handler may call back into the network freely.
// The SDK key and ad unit ids are secrets of the build: implementations never
// write them to the log.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Starts the network with the build's SDK key; `onInitialized` runs once it is up.
    virtual void Initialize(std::string sdkKey, std::function<void()> onInitialized) = 0;
    // Replaces the notifications of `adUnitId`.
    virtual void SetRewardedAdCallbacks(const std::string& adUnitId,
                                        RewardedAdCallbacks callbacks) = 0;
    // Fetches one advertisement of the unit; ends in onLoaded or onLoadFailed.
    // Ignored while one is loading or showing; an ad already held is reported loaded again.
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    // Whether an advertisement of the unit is loaded and not yet shown.
    [[nodiscard]] virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // Shows the loaded advertisement; ends in onDisplayed (then clicks, the reward and
    // onHidden) or, when none is ready, in onDisplayFailed.
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

protected:
    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = default;
    AdNetwork& operator=(const AdNetwork&) = default;
};

}  // namespace engine
