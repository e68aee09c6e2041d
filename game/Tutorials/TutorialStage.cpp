#include "game/Tutorials/TutorialStage.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace game {
namespace {
constexpr float kPulseSeconds = 1.0f;
constexpr float kTapScale = 1.1f;
}  // namespace

void TutorialStage::Awake() {
    _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
}

void TutorialStage::SetVisible(bool visible) {
    if (_canvasGroup) _canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
}

TutorialStage::PulseTweens TutorialStage::StartPulse(engine::UiImage& background,
                                                     engine::UiImage& tap, float backgroundScale,
                                                     float backgroundAlpha) {
    PulseTweens pulse;
    pulse.backTween =
        engine::TweenScale(background.transform(), engine::Vector3(backgroundScale), kPulseSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetAutoKill(false);
    pulse.backTweenFade = Fade(background, backgroundAlpha, kPulseSeconds)
                              .SetLoops(-1, engine::LoopType::Yoyo)
                              .SetAutoKill(false);
    pulse.tapTween = engine::TweenScale(tap.transform(), engine::Vector3(kTapScale), kPulseSeconds)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetAutoKill(false);
    return pulse;
}

void TutorialStage::KillPulse(PulseTweens& pulse) {
    pulse.tapTween.Kill();
    pulse.backTween.Kill();
    pulse.backTweenFade.Kill();
}

engine::Tween TutorialStage::MoveAnchored(engine::RectTransform& rect, engine::Vector2 to,
                                          float duration) {
    engine::RectTransform* target = &rect;
    return engine::TweenVector2([target] { return target->AnchoredPosition(); },
                                [target](engine::Vector2 at) { target->SetAnchoredPosition(at); },
                                to, duration)
        .SetTarget(&rect.gameObject());
}

engine::Tween TutorialStage::Fade(engine::UiImage& image, float alpha, float duration) {
    return engine::TweenAlphaOf(image, alpha, duration);
}

}  // namespace game
