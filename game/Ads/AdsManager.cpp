/*
 * Takes one rewarded ad unit through load, show, reward and reload, with the network's callbacks
 * moving it from step to step. A failed load is retried after a delay, while a closed ad or a
 * failed display asks for the next one at once. The placement stored when an ad is shown labels
 * the later reports and the reward event, and two flags cleared at the same moment decide which
 * watch result is sent.
 */
#include "game/Ads/AdsManager.h"

#include <algorithm>
#include <utility>

#include "engine/services/ads/AdNetwork.h"
#include "game/Ads/AdType.h"
#include "game/Ads/AdsAnalytics.h"
#include "game/Ads/VideoAdsWatchResult.h"
#include "game/InGame/Events/LevelEvents.h"

namespace game {
namespace {

constexpr int kMaxRetryExponent = 6;

}  // namespace

void AdsManager::SetSettings(AdsSettings settings) {
    _sdkKey = std::move(settings.sdkKey);
    _rewardedAdUnitId = std::move(settings.rewardedAdUnitId);
}

void AdsManager::InitializeAds() {
    // A second start would register every handler twice and double each load.
    if (_started) return;
    // Returns with _started still false, so a later call can start the network once the missing
    // settings are supplied.
    if (!_adNetwork || _sdkKey.empty() || _rewardedAdUnitId.empty()) {
        engine::Log::Error("[Ads] no ad network or ad settings: rewarded ads stay off");
        return;
    }
    // Set before the network answers, so a second call made while initialisation is pending is
    // turned away too.
    _started = true;
    const engine::Ref<AdsManager> self(this);
    _adNetwork->Initialize(_sdkKey, [self] {
        if (self) self->Initialize();
    });
}

void AdsManager::Initialize() {
    // The network may outlive this component, so every handler checks it is still here.
    const engine::Ref<AdsManager> self(this);
    const auto handler = [self](void (AdsManager::*method)()) {
        return [self, method] {
            if (self) (self.Get()->*method)();
        };
    };
    // Handlers go in before the first load, so its outcome cannot arrive unheard.
    _adNetwork->SetRewardedAdCallbacks(
        _rewardedAdUnitId, engine::RewardedAdCallbacks{
                               .onLoaded = handler(&AdsManager::OnRewardedAdLoaded),
                               .onLoadFailed = handler(&AdsManager::OnRewardedAdLoadFailed),
                               .onDisplayed = handler(&AdsManager::OnRewardedAdDisplayed),
                               .onDisplayFailed = handler(&AdsManager::OnRewardedAdFailedToDisplay),
                               .onClicked = handler(&AdsManager::OnRewardedAdClicked),
                               .onHidden = handler(&AdsManager::OnRewardedAdHidden),
                               .onReceivedReward = handler(&AdsManager::OnRewardedAdReceivedReward),
                           });
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    _adNetwork->LoadRewardedAd(_rewardedAdUnitId);
}

bool AdsManager::IsRewardAdReady() const {
    // _started is set only after _adNetwork was found non-null, so testing it first avoids a null
    // pointer before start-up.
    return _started && _adNetwork->IsRewardedAdReady(_rewardedAdUnitId);
}

bool AdsManager::ShowRewardedAd(const std::string& adPlacement) {
    if (!IsRewardAdReady()) {
        if (_analytics) _analytics->SendVideoAdsAvailable(AdType::Rewarded, adPlacement, false);
        return false;
    }
    // The callbacks carry no placement, so it must be stored before the network is called.
    _lastRewardedAdPlacement = adPlacement;
    if (_analytics) _analytics->SendVideoAdsAvailable(AdType::Rewarded, adPlacement, true);
    _adClicked = false;
    _rewardCollected = false;
    _adNetwork->ShowRewardedAd(_rewardedAdUnitId, adPlacement);
    return true;
}

void AdsManager::OnRewardedAdLoaded() {
    _rewardedAdRetryAttempt = 0;
}

void AdsManager::OnRewardedAdLoadFailed() {
    ++_rewardedAdRetryAttempt;
    // The counter is raised first: the first failure waits 1 << 1 = 2 seconds, the sixth and later
    // ones 1 << 6 = 64. The cap also keeps the shift in range.
    const int exponent = std::min(kMaxRetryExponent, _rewardedAdRetryAttempt);
    const auto delaySeconds = static_cast<float>(1 << exponent);
    Invoke("LoadRewardedAd", delaySeconds, [this] { LoadRewardedAd(); });
}

void AdsManager::OnRewardedAdDisplayed() {
    if (_analytics) {
        _analytics->SendVideoAdsStarted(AdType::Rewarded, _lastRewardedAdPlacement, true);
    }
}

void AdsManager::OnRewardedAdFailedToDisplay() {
    if (_analytics) {
        _analytics->SendVideoAdsStarted(AdType::Rewarded, _lastRewardedAdPlacement, false);
    }
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdClicked() {
    if (_adClicked) return;
    if (_analytics) {
        _analytics->SendVideoAdsWatch(AdType::Rewarded, _lastRewardedAdPlacement,
                                      VideoAdsWatchResult::Clicked);
    }
    _adClicked = true;
}

void AdsManager::OnRewardedAdReceivedReward() {
    // Read when the ad is hidden, so the ad counts as watched only if the reward arrives before
    // that.
    _rewardCollected = true;
    App().Events().Execute(LevelEvents::OnRewardAdDisplayedAndRewarded, _lastRewardedAdPlacement);
}

void AdsManager::OnRewardedAdHidden() {
    // A click has already sent its own result, so nothing more is sent here, even if the reward
    // was granted.
    if (!_adClicked && _analytics) {
        _analytics->SendVideoAdsWatch(
            AdType::Rewarded, _lastRewardedAdPlacement,
            _rewardCollected ? VideoAdsWatchResult::Watched : VideoAdsWatchResult::Canceled);
    }
    LoadRewardedAd();
}

}  // namespace game
