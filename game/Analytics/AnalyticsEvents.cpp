/*
 * Turns moments of the game into named events with parameters and passes them to the shared
 * analytics service. Every report ends in Send; the three ad events go through SendAdEvent first,
 * which gives them the same four parameters. Level results, ad types and bool outcomes become
 * fixed strings on the way.
 */
#include "game/Analytics/AnalyticsEvents.h"

#include <utility>

#include "engine/services/analytics/AnalyticsService.h"
#include "engine/services/analytics/InternetReachability.h"

namespace game {
namespace {

void Send(std::string_view name, engine::AnalyticsParameters parameters) {
    engine::AnalyticsService* service = engine::AnalyticsService::Shared();
    if (service == nullptr) return;
    service->ReportEvent(name, std::move(parameters));
    // Must follow ReportEvent, so that the event just reported is part of what is sent.
    service->SendBufferedEvents();
}

// Looked up anew for each ad event; every state other than NotReachable counts as 1, whatever the
// kind of connection.
int Connection() {
    return engine::InternetReachability::Current() == engine::NetworkReachability::NotReachable ? 0
                                                                                                : 1;
}

void SendAdEvent(std::string_view name, AdType adType, std::string_view placement,
                 std::string_view result) {
    // The views are copied into strings, so the parameters do not depend on the caller's text
    // staying alive.
    Send(name, {{"ad_type", AnalyticsEvents::GetAdType(adType)},
                {"placement", std::string(placement)},
                {"result", std::string(result)},
                {"connection", Connection()}});
}

}  // namespace

void AnalyticsEvents::SendLevelStartEvent(int levelIndex) {
    Send("level_start", {{"level", levelIndex}});
}

void AnalyticsEvents::SendLevelEndEvent(int levelIndex, LevelResult levelResult, int spentSeconds,
                                        int progress) {
    Send("level_finish", {{"level", levelIndex},
                          {"result", std::string(levelResult == LevelResult::Win ? "win" : "lose")},
                          {"time", spentSeconds},
                          {"progress", progress}});
}

void AnalyticsEvents::SendVideoAdsAvailable(AdType adType, std::string_view placement,
                                            bool result) {
    // The wording differs by event: false is "not_available" here but "cancel" in
    // SendVideoAdsStarted.
    SendAdEvent("video_ads_available", adType, placement, result ? "success" : "not_available");
}

void AnalyticsEvents::SendVideoAdsStarted(AdType adType, std::string_view placement, bool result) {
    SendAdEvent("video_ads_started", adType, placement, result ? "start" : "cancel");
}

void AnalyticsEvents::SendVideoAdsWatch(AdType adType, std::string_view placement,
                                        std::string_view result) {
    SendAdEvent("video_ads_watch", adType, placement, result);
}

void AnalyticsEvents::SendHintUsed(int levelIndex, std::string_view step) {
    Send("hint_used", {{"level", levelIndex}, {"step", std::string(step)}});
}

void AnalyticsEvents::SendRateUs(int rateResult) {
    Send("rate_us", {{"show_reason", std::string("new_player")}, {"rate_result", rateResult}});
}

std::string AnalyticsEvents::GetAdType(AdType adType) {
    switch (adType) {
        case AdType::Rewarded:
            return "rewarded";
        case AdType::Banner:
            return "banner";
        // Shares the return below with values outside the enum. Having no default label lets a
        // compiler warn when a new enumerator is not handled here.
        case AdType::Interstitial:
            break;
    }
    return "interstitial";
}

}  // namespace game
