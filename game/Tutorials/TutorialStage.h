#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class UiImage;
}  // namespace engine

namespace game {

// A looping hint overlay, visible while started. Starting a running stage restarts its
// animation; stopping a stopped one only hides it again.
class TutorialStage : public engine::Component {
public:
    virtual void StartStage() = 0;
    virtual void StopStage() = 0;
    [[nodiscard]] bool Started() const noexcept { return _started; }

protected:
    // The breathing highlight and the tapping finger of the two design-phase stages.
    struct PulseTweens {
        engine::Tween backTween;      // highlight scale
        engine::Tween backTweenFade;  // highlight alpha
        engine::Tween tapTween;       // finger scale
    };

    // Takes the canvas group of this object; without one the stage animates unseen.
    void Awake() override;
    // The stage is visible at alpha 1 and hidden at alpha 0.
    void SetVisible(bool visible);

    // Endless back-and-forth tweens that the stage kills itself; each starts from the scale or
    // alpha the picture has now, so a restart carries on from wherever the last one stopped.
    [[nodiscard]] static PulseTweens StartPulse(engine::UiImage& background, engine::UiImage& tap,
                                                float backgroundScale, float backgroundAlpha);
    static void KillPulse(PulseTweens& pulse);
    // Tweens for a sequence: the anchored position of `rect`, the colour alpha of `image`.
    [[nodiscard]] static engine::Tween MoveAnchored(engine::RectTransform& rect, engine::Vector2 to,
                                                    float duration);
    [[nodiscard]] static engine::Tween Fade(engine::UiImage& image, float alpha, float duration);

    bool _started{false};
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace game
