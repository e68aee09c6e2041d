#pragma once

#include "game/Ads/AdsAnalytics.h"

namespace game {

// The ads manager's reports, sent as the game's analytics events.
class AdsAnalyticsEvents final : public AdsAnalytics {
public:
    void SendVideoAdsAvailable(AdType adType, const std::string& placement, bool result) override;
    void SendVideoAdsStarted(AdType adType, const std::string& placement, bool result) override;
    void SendVideoAdsWatch(AdType adType, const std::string& placement,
                           const std::string& result) override;
};

}  // namespace game
