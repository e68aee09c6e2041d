/*
 * Runs a joint pulse of a background image and a tap image while the hint is on; starting first
 * kills the earlier pulse, so a restart does not stack a second one.
 */
#include "game/Tutorials/TutorialSecondStage.h"

#include "engine/ui/UiImage.h"

namespace game {

void TutorialSecondStage::SetBackground(engine::UiImage* background) {
    _background = background;
}

void TutorialSecondStage::SetTap(engine::UiImage* tap) {
    _tap = tap;
}

void TutorialSecondStage::StartStage() {
    _started = true;
    KillPulse(_tweens);
    SetVisible(true);
    if (!_background || !_tap) return;
    _tweens = StartPulse(*_background, *_tap, kBackgroundScale, kBackgroundAlpha);
}

void TutorialSecondStage::StopStage() {
    _started = false;
    SetVisible(false);
    KillPulse(_tweens);
}

}  // namespace game
