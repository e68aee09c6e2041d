#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"
#include "engine/routines/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class AdsManager;
class CoinsParticleSystem;
class LevelCompletePhase;

// The win screen's two ways on: claim-x2 (a rewarded advertisement doubles the reward) and
// no-thanks, shown only after a delay. Either way the coins fly to the counter and, a little
// later, the level complete phase ends. Listens to "OnRewardAdDisplayedAndRewarded" while
// enabled.
class NextButton final : public engine::Component {
public:
    static constexpr float kNoThanksDelay = 2.5f;
    static constexpr float kNoThanksFadeDuration = 0.5f;

    // Scene settings. The no-thanks button's canvas group is taken when the component starts.
    void SetAdLoading(engine::GameObject* adLoading);
    void SetCoinParticles(CoinsParticleSystem* coinParticles);
    void SetLevelCompletePhase(LevelCompletePhase* levelCompletePhase);
    void SetDelayBeforeRestart(float seconds) noexcept { _delayBeforeRestart = seconds; }
    void SetButtons(engine::Button* claimX2Button, engine::Button* noThanksButton);

    // Claim-x2 usable, no-thanks hidden for a while (not at all in a debug run).
    // A level that pays nothing (one played outside the list) offers no ad to double it.
    void EnableButtons(bool debugLevels, bool doubling);
    void SetReward(int reward) noexcept { _currentReward = reward; }
    void OnClaimX2Click();
    void OnNoThanksClick();
    void OnRewardAdDisplayed(const std::string& adPlacement);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Disables both buttons and flies `multiplier` times the reward, then ends the phase.
    void OnNextButton(int multiplier);
    static engine::Routine EndPhaseAfter(engine::Ref<LevelCompletePhase> phase, float seconds);
    engine::CanvasGroup* NoThanksCanvasGroup();

    engine::Ref<engine::GameObject> _adLoading;
    engine::Ref<CoinsParticleSystem> _coinParticles;
    engine::Ref<LevelCompletePhase> _levelCompletePhase;
    float _delayBeforeRestart{2.0f};
    engine::Ref<engine::Button> _claimX2Button;
    engine::Ref<engine::Button> _noThanksButton;
    engine::Ref<engine::CanvasGroup> _noThanksButtonCanvasGroup;
    engine::Ref<AdsManager> _ads;  // the scene's, found on first use
    int _currentReward{0};
    float _noThanksShowingTimer{0.0f};
    bool _adClicked{false};
    engine::Subscriptions _subscriptions;
};

}  // namespace game
