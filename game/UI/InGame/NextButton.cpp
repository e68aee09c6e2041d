/*
 * Runs the choice between a doubled and a single reward. EnableButtons resets both buttons and the
 * delay, and Update counts that delay down and fades the no-thanks button in. That button goes
 * straight to OnNextButton, while the claim button only asks for an advertisement and the doubling
 * waits for the rewarded event. OnNextButton banks what is still owed, starts the coins and leaves
 * a routine to end the phase. SetReward has to come before either way on, since the amount is read
 * at that moment.
 */
#include "game/UI/InGame/NextButton.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Ads/AdPlacement.h"
#include "game/Ads/AdsManager.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Levels/LevelCompletePhase.h"
#include "game/InGame/VFX/CoinsParticleSystem.h"
#include "game/Player/PlayerData.h"

namespace game {

void NextButton::SetAdLoading(engine::GameObject* adLoading) {
    _adLoading = adLoading;
}

void NextButton::SetCoinParticles(CoinsParticleSystem* coinParticles) {
    _coinParticles = coinParticles;
}

void NextButton::SetLevelCompletePhase(LevelCompletePhase* levelCompletePhase) {
    _levelCompletePhase = levelCompletePhase;
}

void NextButton::SetButtons(engine::Button* claimX2Button, engine::Button* noThanksButton) {
    _claimX2Button = claimX2Button;
    _noThanksButton = noThanksButton;
}

void NextButton::Start() {
    NoThanksCanvasGroup();
}

// Finds or adds the group on first need, so EnableButtons can use it even before Start has run.
// Null only while there is no button.
engine::CanvasGroup* NextButton::NoThanksCanvasGroup() {
    if (!_noThanksButtonCanvasGroup && _noThanksButton) {
        engine::GameObject& button = _noThanksButton->gameObject();
        engine::CanvasGroup* group = button.GetComponent<engine::CanvasGroup>();
        _noThanksButtonCanvasGroup =
            group != nullptr ? group : &button.AddComponent<engine::CanvasGroup>();
    }
    return _noThanksButtonCanvasGroup.Get();
}

void NextButton::OnEnable() {
    _subscriptions.Add(App().Events(), LevelEvents::OnRewardAdDisplayedAndRewarded, this,
                       &NextButton::OnRewardAdDisplayed);
}

void NextButton::OnDisable() {
    _subscriptions.Clear();
}

void NextButton::EnableButtons(bool debugLevels, bool doubling) {
    if (_claimX2Button) {
        _claimX2Button->gameObject().SetActive(doubling);
        _claimX2Button->SetInteractable(doubling);
    }
    if (_noThanksButton) {
        // Alone, the button declines nothing: it only goes on.
        if (auto* label = _noThanksButton->gameObject().GetComponentInChildren<engine::Text>(true))
            label->SetText(doubling ? "No, thanks" : "Next");
        _noThanksButton->gameObject().SetActive(false);
        if (engine::CanvasGroup* group = NoThanksCanvasGroup()) group->SetAlpha(0.0f);
        _noThanksButton->SetInteractable(false);
    }
    _adClicked = false;
    // At zero the next Update shows the button; there is nothing to wait for when no doubling is
    // offered.
    _noThanksShowingTimer = debugLevels || !doubling ? 0.0f : kNoThanksDelay;
}

void NextButton::Update() {
    if (_adLoading) {
        // The loading sign shows while no advertisement is ready, and stays off once one has been
        // asked for from this screen.
        const bool waiting = !AdsManager::Kept(_ads).IsRewardAdReady() && !_adClicked;
        if (_adLoading->ActiveSelf() != waiting) _adLoading->SetActive(waiting);
    }
    // The frame that uses up the delay still returns here, so the button appears one Update later.
    if (_noThanksShowingTimer > 0.0f) {
        _noThanksShowingTimer -= App().GetTime().DeltaTime();
        return;
    }
    // The button's own active state marks that it was already shown. Without this check a new fade
    // would start every frame.
    if (!_noThanksButton || _noThanksButton->gameObject().ActiveSelf()) return;
    _noThanksButton->gameObject().SetActive(true);
    _noThanksButton->SetInteractable(true);
    if (engine::CanvasGroup* group = NoThanksCanvasGroup()) {
        engine::Ref<engine::CanvasGroup> target = group;
        engine::TweenFloat([target] { return target->Alpha(); },
                           [target](float alpha) { target->SetAlpha(alpha); }, 1.0f,
                           kNoThanksFadeDuration)
            .SetTarget(&group->gameObject());
    }
}

void NextButton::OnClaimX2Click() {
    AdsManager& ads = AdsManager::Kept(_ads);
    // Without a ready advertisement the press does nothing and both buttons stay as they are.
    if (!ads.IsRewardAdReady()) return;
    ads.ShowRewardedAd(AdPlacement::RewardAfterLevel);
    _adClicked = true;
}

void NextButton::OnRewardAdDisplayed(const std::string& adPlacement) {
    // The event also carries rewards earned at other placements, which must not double this one.
    if (adPlacement == AdPlacement::RewardAfterLevel) OnNextButton(2);
}

void NextButton::OnNoThanksClick() {
    OnNextButton(1);
}

void NextButton::OnNextButton(int multiplier) {
    if (_claimX2Button) _claimX2Button->SetInteractable(false);
    if (_noThanksButton) _noThanksButton->SetInteractable(false);
    // The single reward was banked with the win; the rest is banked now, before it flies.
    const auto flown = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{_currentReward} * multiplier, 0, std::numeric_limits<std::int32_t>::max()));
    // With a reward of 50, doubling flies 100 and adds 50 here; a multiplier of 1 flies 50 and
    // adds nothing. The product is taken in 64 bits and capped, so a huge reward can't wrap to a
    // negative one.
    if (flown > _currentReward) PlayerData::Instance().AddReward(flown - _currentReward);
    if (_coinParticles) _coinParticles->StartParticles(flown);
    // On the global runner, so that it ends the phase even if this screen is hidden meanwhile.
    App().Routines().Start(EndPhaseAfter(_levelCompletePhase, _delayBeforeRestart));
}

// Static and given its own copies, so it needs nothing of this component after the wait. The phase
// may be gone by then, hence the check.
engine::Routine NextButton::EndPhaseAfter(engine::Ref<LevelCompletePhase> phase, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (phase) phase->OnNextButtonClick();
    co_await engine::NextFrame();
}

}  // namespace game
