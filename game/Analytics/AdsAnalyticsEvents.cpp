/*
 * Connects the ads manager's reporting interface to the game's static analytics events, holding no
 * state of its own. Arguments pass through unchanged: the bool results get their wording in
 * AnalyticsEvents, while the watch result already arrives as text.
 */
#include "game/Analytics/AdsAnalyticsEvents.h"

#include "game/Analytics/AnalyticsEvents.h"

namespace game {

void AdsAnalyticsEvents::SendVideoAdsAvailable(AdType adType, const std::string& placement,
                                               bool result) {
    AnalyticsEvents::SendVideoAdsAvailable(adType, placement, result);
}

void AdsAnalyticsEvents::SendVideoAdsStarted(AdType adType, const std::string& placement,
                                             bool result) {
    AnalyticsEvents::SendVideoAdsStarted(adType, placement, result);
}

void AdsAnalyticsEvents::SendVideoAdsWatch(AdType adType, const std::string& placement,
                                           const std::string& result) {
    AnalyticsEvents::SendVideoAdsWatch(adType, placement, result);
}

}  // namespace game
