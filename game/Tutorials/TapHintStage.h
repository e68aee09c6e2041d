#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Tutorials/TutorialStage.h"

namespace engine {
class UiImage;
}

namespace game {

// The two design-phase hints: a highlight that breathes (growing to its scale and fading to its
// alpha and back) under a tapping finger. The stages differ only in those two values.
class TapHintStage : public TutorialStage {
public:
    void StartStage() final;
    void StopStage() final;

    void SetBackground(engine::UiImage* background);
    void SetTap(engine::UiImage* tap);

protected:
    TapHintStage(float backgroundScale, float backgroundAlpha) noexcept
        : _backgroundScale(backgroundScale), _backgroundAlpha(backgroundAlpha) {}

private:
    void KillTweens();

    float _backgroundScale;
    float _backgroundAlpha;
    engine::Ref<engine::UiImage> _background;
    engine::Ref<engine::UiImage> _tap;
    engine::Tween _backTween;      // highlight scale
    engine::Tween _backTweenFade;  // highlight alpha
    engine::Tween _tapTween;       // finger scale
};

}  // namespace game
