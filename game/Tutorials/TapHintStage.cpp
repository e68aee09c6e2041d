#include "game/Tutorials/TapHintStage.h"

#include "engine/core/Transform.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/ui/UiImage.h"
#include "game/Player/ComfortSettings.h"

namespace game {
namespace {
constexpr float kPulseSeconds = 1.0f;
constexpr float kTapScale = 1.1f;
}  // namespace

void TapHintStage::SetBackground(engine::UiImage* background) {
    _background = background;
}

void TapHintStage::SetTap(engine::UiImage* tap) {
    _tap = tap;
}

void TapHintStage::StartStage() {
    _started = true;
    KillTweens();
    SetVisible(true);
    if (!_background || !_tap) return;
    // Endless back-and-forth tweens that the stage kills itself; each starts from the scale or
    // alpha the picture has now, so a restart carries on from wherever the last one stopped.
    _backTweenFade = engine::TweenAlphaOf(*_background, _backgroundAlpha, kPulseSeconds)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetAutoKill(false);
    // With reduced motion the hint only fades in and out; nothing grows or shrinks.
    if (ComfortSettings::Current().reduceMotion) return;
    _backTween = engine::TweenScale(_background->transform(), engine::Vector3(_backgroundScale),
                                    kPulseSeconds)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetAutoKill(false);
    _tapTween = engine::TweenScale(_tap->transform(), engine::Vector3(kTapScale), kPulseSeconds)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetAutoKill(false);
}

void TapHintStage::StopStage() {
    _started = false;
    SetVisible(false);
    KillTweens();
}

void TapHintStage::KillTweens() {
    _tapTween.Kill();
    _backTween.Kill();
    _backTweenFade.Kill();
}

}  // namespace game
