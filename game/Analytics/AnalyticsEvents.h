#pragma once

#include <string>
#include <string_view>

#include "game/Ads/AdType.h"
#include "game/Analytics/LevelResult.h"

namespace game {

// The game's analytics vocabulary. Each operation reports one event to the
// application's shared analytics service and sends it at once; without a
// service nothing is reported. Names, keys and value strings are what the
// analytics side reads, so they never change. Main thread only.
class AnalyticsEvents {
public:
    AnalyticsEvents() = delete;

    // "level_start" {"level"}.
    static void SendLevelStartEvent(int levelIndex);
    // "level_finish" {"level", "result": "win" / "lose", "time": seconds, "progress": percent}.
    static void SendLevelEndEvent(int levelIndex, LevelResult levelResult, int spentSeconds,
                                  int progress);
    // "video_ads_available" {"ad_type", "placement", "result": "success" / "not_available",
    // "connection"}.
    static void SendVideoAdsAvailable(AdType adType, std::string_view placement, bool result);
    // "video_ads_started" {..., "result": "start" / "cancel", "connection"}.
    static void SendVideoAdsStarted(AdType adType, std::string_view placement, bool result);
    // "video_ads_watch" {..., "result" as given: "watched", "clicked" or "canceled", "connection"}.
    static void SendVideoAdsWatch(AdType adType, std::string_view placement,
                                  std::string_view result);
    // "hint_used" {"level", "step": "cell", "placement" or "move"}.
    static void SendHintUsed(int levelIndex, std::string_view step);
    // "rate_us" {"show_reason": "new_player", "rate_result": stars, 0 when postponed}.
    static void SendRateUs(int rateResult);

    // "interstitial", "rewarded" or "banner"; any other value reads as "interstitial".
    [[nodiscard]] static std::string GetAdType(AdType adType);
};

}  // namespace game
