/*
 * Runs the pulse of a highlight and a finger. A start ends the earlier pulse first; if either
 * picture is missing, the stage still counts as started and is shown, but stays still.
 */
#include "game/Tutorials/TutorialFirstStage.h"

#include "engine/ui/UiImage.h"

namespace game {

void TutorialFirstStage::SetBackground(engine::UiImage* background) {
    _background = background;
}

void TutorialFirstStage::SetTap(engine::UiImage* tap) {
    _tap = tap;
}

void TutorialFirstStage::StartStage() {
    _started = true;
    KillPulse(_tweens);
    SetVisible(true);
    if (!_background || !_tap) return;
    _tweens = StartPulse(*_background, *_tap, kBackgroundScale, kBackgroundAlpha);
}

void TutorialFirstStage::StopStage() {
    _started = false;
    SetVisible(false);
    KillPulse(_tweens);
}

}  // namespace game
