/*
 * Keeps a rectangle turning with one endless tween, whose active state tells whether the spinner
 * is running. OnEnable starts it without waiting for a frame, Update brings it in line with the
 * view's state, and OnDisable finishes it.
 */
#include "game/UI/Common/LoadingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"

namespace game {

void LoadingAnimation::Awake() {
    _rectTransform = &engine::RectTransform::Of(gameObject());
}

void LoadingAnimation::SetView(const engine::View* view) {
    _view = view;
}

void LoadingAnimation::OnEnable() {
    if (Shown()) Turn();
}

void LoadingAnimation::Update() {
    const bool shown = Shown();
    // Only a mismatch is acted on; otherwise the turn would start over every frame.
    if (shown && !_tweenerRotation.IsActive()) {
        Turn();
    } else if (!shown && _tweenerRotation.IsActive()) {
        _tweenerRotation.Complete();
    }
}

bool LoadingAnimation::Shown() const {
    return !_view || _view->GetState() != engine::View::State::Hidden;
}

void LoadingAnimation::Turn() {
    if (!_rectTransform) return;
    // At 4 seconds a turn this is a steady 90 degrees a second. Linear easing and an end angle
    // equal to the start hide the seam between loops.
    _tweenerRotation = engine::TweenRotation(_rectTransform->transform(), {0.0f, 0.0f, 360.0f},
                                             kTurnDuration, engine::RotateMode::Beyond360)
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Restart);
}

void LoadingAnimation::OnDisable() {
    if (_tweenerRotation.IsActive()) _tweenerRotation.Complete();
}

}  // namespace game
