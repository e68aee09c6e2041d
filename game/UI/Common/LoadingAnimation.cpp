/*
 * Turns a rectangle through 360 degrees every 4 seconds for as long as the component is enabled.
 */
#include "game/UI/Common/LoadingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LoadingAnimation::Awake() {
    _rectTransform = &engine::RectTransform::Of(gameObject());
}

void LoadingAnimation::OnEnable() {
    if (!_rectTransform) return;
    // Linear easing keeps the speed even across the seam between loops, and Beyond360 asks for the
    // full turn although it ends where it began.
    _tweenerRotation = engine::TweenRotation(_rectTransform->transform(), {0.0f, 0.0f, 360.0f},
                                             kTurnDuration, engine::RotateMode::Beyond360)
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Restart);
}

void LoadingAnimation::OnDisable() {
    if (_tweenerRotation.IsActive()) _tweenerRotation.Complete();
}

}  // namespace game
