/*
 * Simulates rewarded ads with one small state machine per ad unit: a load moves Idle to Loading,
 * its timer ends in Ready or back in Idle, a show moves Ready to Showing, and closing returns the
 * unit to Idle. The public calls change state at once but put their notifications in _pending,
 * which Update empties after advancing the load timers and the countdown. One unit at most is on
 * screen, named by _showingUnit, and all units share one view.
 */
#include "engine/services/ads/LocalAdNetwork.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/services/ads/LocalAdView.h"
#include "engine/services/ads/LocalAdViewBuilder.h"
#include "engine/ui/Button.h"

namespace engine {

void LocalAdNetwork::Initialize(std::string sdkKey, std::function<void()> onInitialized) {
    if (_initializing || _initialized) return;
    // The key is not checked against anything locally, only required.
    if (sdkKey.empty()) {
        Log::Error("[Ads] the local ad network needs an SDK key");
        return;
    }
    _initializing = true;
    _onInitialized = std::move(onInitialized);
    // _initialized turns true only when this entry is delivered, so a load requested between
    // Initialize and that delivery still fails.
    _pending.emplace_back([this] {
        _initializing = false;
        _initialized = true;
        if (_onInitialized) _onInitialized();
    });
}

void LocalAdNetwork::SetRewardedAdCallbacks(const std::string& adUnitId,
                                            RewardedAdCallbacks callbacks) {
    _units[adUnitId].callbacks = std::move(callbacks);
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    Unit& unit = _units[adUnitId];
    if (!_initialized) {
        Log::Warning("[Ads] a rewarded ad was requested before the ad network started");
        Post(adUnitId, &RewardedAdCallbacks::onLoadFailed);
        return;
    }
    switch (unit.state) {
        case UnitState::Idle:
            unit.state = UnitState::Loading;
            // The delay is copied here, so a later SetLoadDelay does not change a load already
            // running.
            unit.loadRemaining = _loadDelay;
            break;
        case UnitState::Ready:
            Post(adUnitId, &RewardedAdCallbacks::onLoaded);
            break;
        case UnitState::Loading:
        case UnitState::Showing:
            break;
    }
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    const auto found = _units.find(adUnitId);
    return found != _units.end() && found->second.state == UnitState::Ready;
}

void LocalAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& /*placement*/) {
    Unit& unit = _units[adUnitId];
    // A second unit is refused while another is on screen, because the countdown and the view are
    // shared; the refused unit stays Ready and can be shown later.
    if (unit.state != UnitState::Ready || _showingUnit) {
        Post(adUnitId, &RewardedAdCallbacks::onDisplayFailed);
        return;
    }
    unit.state = UnitState::Showing;
    _showingUnit = adUnitId;
    _countdownRemaining = _countdown;
    _rewardGranted = false;
    LocalAdView& view = EnsureView();
    view.Open();
    view.SetCloseEnabled(false);
    // Writes the full countdown right away; a reused view would otherwise open with the last text
    // of the previous ad.
    ShowCountdown();
    Post(adUnitId, &RewardedAdCallbacks::onDisplayed);
}

void LocalAdNetwork::CloseAd() {
    if (!_showingUnit) return;
    // The id is moved out before anything else, so the countdown stops and a second CloseAd
    // returns early: onHidden is posted once per show.
    const std::string adUnitId = *std::exchange(_showingUnit, std::nullopt);
    _units[adUnitId].state = UnitState::Idle;
    if (_view) _view->Close();
    Post(adUnitId, &RewardedAdCallbacks::onHidden);
}

void LocalAdNetwork::Update() {
    const float deltaTime = App().GetTime().UnscaledDeltaTime();
    // Timers advance before the delivery, so a load or reward that completes in this frame is also
    // reported in it.
    AdvanceLoads(deltaTime);
    AdvanceCountdown(deltaTime);
    Deliver();
}

void LocalAdNetwork::OnDestroy() {
    // The view's buttons call back into this component.
    if (_view) App().GetScene().Destroy(_view->gameObject());
}

void LocalAdNetwork::Post(const std::string& adUnitId, Notification notification) {
    // Looked up when delivered, so callbacks replaced in between are the ones called.
    _pending.emplace_back([this, adUnitId, notification] {
        const auto found = _units.find(adUnitId);
        if (found == _units.end()) return;
        const std::function<void()>& call = found->second.callbacks.*notification;
        if (call) call();
    });
}

void LocalAdNetwork::AdvanceLoads(float deltaTime) {
    for (auto& [adUnitId, unit] : _units) {
        if (unit.state != UnitState::Loading) continue;
        unit.loadRemaining -= deltaTime;
        // With a delay of 1 second and frames of 0.25, the fourth frame brings loadRemaining to 0
        // and settles the load.
        if (unit.loadRemaining > 0.0f) continue;
        // The outcome is drawn when the delay ends, so a failure rate changed during the load
        // still counts.
        const bool failed = App().GetRandom().Value() < _failureRate;
        unit.state = failed ? UnitState::Idle : UnitState::Ready;
        Post(adUnitId,
             failed ? &RewardedAdCallbacks::onLoadFailed : &RewardedAdCallbacks::onLoaded);
    }
}

void LocalAdNetwork::AdvanceCountdown(float deltaTime) {
    // Once the reward is granted the countdown stands still, which keeps onReceivedReward to one
    // per show.
    if (!_showingUnit || _rewardGranted) return;
    _countdownRemaining -= deltaTime;
    if (_countdownRemaining <= 0.0f) {
        _rewardGranted = true;
        if (_view) _view->SetCloseEnabled(true);
        Post(*_showingUnit, &RewardedAdCallbacks::onReceivedReward);
    }
    ShowCountdown();
}

void LocalAdNetwork::ShowCountdown() {
    if (!_view) return;
    // Rounding up shows 5 for 4.2 seconds left and 1 for 0.3, so the number does not reach 0 while
    // time remains.
    _view->SetCountdown(_rewardGranted
                            ? std::string("Reward granted")
                            : std::to_string(static_cast<int>(std::ceil(_countdownRemaining))));
}

void LocalAdNetwork::Deliver() {
    // The queue is taken whole before the first call: a handler may post again, and growing
    // _pending during the loop would invalidate its iterators.
    std::vector<std::function<void()>> due = std::exchange(_pending, {});
    for (const auto& notification : due) notification();
}

LocalAdView& LocalAdNetwork::EnsureView() {
    if (_view) return *_view;
    LocalAdView& view = LocalAdViewBuilder::Build(App().GetScene(), _font);
    // The listeners are added once per built view, so they look at _showingUnit at the time of the
    // click to learn which unit it concerns.
    view.CloseButton()->AddOnClickListener([this] { CloseAd(); });
    view.ClickArea()->AddOnClickListener([this] {
        if (_showingUnit) Post(*_showingUnit, &RewardedAdCallbacks::onClicked);
    });
    _view = &view;
    return view;
}

}  // namespace engine
