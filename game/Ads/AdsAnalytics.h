#pragma once

#include <string>

#include "game/Ads/AdType.h"

namespace game {

// The analytics reports the ads manager sends about each advertisement.
class AdsAnalytics {
public:
    virtual ~AdsAnalytics() = default;

    // Whether an advertisement was ready when the player asked for one.
    virtual void SendVideoAdsAvailable(AdType adType, const std::string& placement,
                                       bool result) = 0;
    // Whether the network displayed it (false: it failed to).
    virtual void SendVideoAdsStarted(AdType adType, const std::string& placement, bool result) = 0;
    // How it ended: a VideoAdsWatchResult.
    virtual void SendVideoAdsWatch(AdType adType, const std::string& placement,
                                   const std::string& result) = 0;

protected:
    AdsAnalytics() = default;
    AdsAnalytics(const AdsAnalytics&) = default;
    AdsAnalytics& operator=(const AdsAnalytics&) = default;
};

}  // namespace game
