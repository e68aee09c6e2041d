/*
 * Runs the win screen's entrance and its reversal on widgets handed in by setters. StartWin
 * records where the restart button and coins panel stand, then tweens them and the caption to
 * their win positions; StopWin reads those records to put them back, so the two calls come in
 * pairs. SetRewardUI fills in the reward independently of that pair, and Update drives the claim
 * button's pulse each frame. Widgets left unset are skipped.
 */
#include "game/UI/InGame/WinPanelUI.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/Player/ComfortSettings.h"
#include "game/UI/InGame/NextButton.h"

namespace game {
namespace {

// StartWin's three moves share this bounce, and the comfort settings turn the nominal duration
// into the one used.
void MoveAnchored(engine::RectTransform& rect, engine::Vector2 to, float duration) {
    engine::TweenAnchoredPosition(rect, to, ComfortSettings::Current().MotionSeconds(duration))
        .SetEase(engine::Ease::OutBounce);
}

}  // namespace

void WinPanelUI::SetCoins(engine::RectTransform* coins) {
    _coins = coins;
}

void WinPanelUI::SetRestartButton(engine::RectTransform* restartButton) {
    _restartButton = restartButton;
}

void WinPanelUI::SetCongratulationCaption(engine::RectTransform* caption,
                                          engine::Vector2 endPosition) {
    _congratulationCaption = caption;
    _congratEndPosition = endPosition;
}

void WinPanelUI::SetRewardLable(engine::Text* rewardLable) {
    _rewardLable = rewardLable;
}

void WinPanelUI::SetBtnClaimX2(engine::Button* button) {
    _btnClaimX2 = button;
}

void WinPanelUI::SetNextButton(NextButton* nextButton) {
    _nextButton = nextButton;
}

void WinPanelUI::Awake() {
    _view = gameObject().GetComponent<engine::View>();
}

void WinPanelUI::StartWin() {
    _started = true;
    // Positions are read before any tween starts, because StopWin restores exactly these values.
    // Only x is reused as a target: a button at (40, 300) heads for (40, -250) with the default
    // win height.
    if (_restartButton) _startRestartButtonPosition = _restartButton->AnchoredPosition();
    if (_coins) _startCoinsPosition = _coins->AnchoredPosition();
    if (_congratulationCaption) _congratulationCaption->SetAnchoredPosition(kCaptionStartPosition);
    if (_restartButton) {
        MoveAnchored(*_restartButton,
                     {_startRestartButtonPosition.x, _restartAndCoinsPanelYPositionOnWin},
                     kPanelsMoveDuration);
    }
    if (_coins) {
        MoveAnchored(*_coins, {_startCoinsPosition.x, _restartAndCoinsPanelYPositionOnWin},
                     kPanelsMoveDuration);
    }
    if (_congratulationCaption) {
        MoveAnchored(*_congratulationCaption, _congratEndPosition, kCaptionDropDuration);
    }
}

void WinPanelUI::SetRewardUI(int reward, bool debugLevels) {
    if (_nextButton) {
        _nextButton->EnableButtons(debugLevels, reward > 0);
        _nextButton->SetReward(reward);
    }
    if (_rewardLable) {
        _rewardLable->SetText("<b>" + std::to_string(reward) + "</b> <sprite name=\"coinIcon\">");
    }
}

void WinPanelUI::StopWin() {
    // Without a StartWin the saved positions are still zero, and restoring them would throw both
    // widgets to their anchors.
    if (_started) {
        if (_congratulationCaption) {
            _congratulationCaption->SetAnchoredPosition(kCaptionStartPosition);
        }
        if (_restartButton) _restartButton->SetAnchoredPosition(_startRestartButtonPosition);
        if (_coins) _coins->SetAnchoredPosition(_startCoinsPosition);
    }
    if (_restartButton) {
        App().Routines().Start(HideNextFrame(&_restartButton->gameObject()));
    }
    _started = false;
}

engine::Routine WinPanelUI::HideNextFrame(engine::Ref<engine::GameObject> object) {
    co_await engine::NextFrame();
    // The object may have been destroyed during the one-frame wait, so the reference is tested
    // only after resuming.
    if (object) object->SetActive(false);
}

void WinPanelUI::Update() {
    if (!_btnClaimX2) return;
    engine::Transform& button = _btnClaimX2->transform();
    // A missing view counts as not visible, and the pulse is still updated then.
    _pulse.Update(button, _view && _view->GetState() == engine::View::State::Visible,
                  _maxScaleText);
}

}  // namespace game
