#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Shortcuts that start a tween on the current application's TweenManager
// (OutQuad, once, scaled time, auto-kill, unless changed on the handle).
// Each reads its start value when its delay ends, not when it is made, so a
// tween started from another's OnComplete, or placed later in a sequence,
// starts where the previous one left off.
//
// The transform shortcuts target the transform's game object: destroying the
// object kills the tween. The getter/setter ones have no target; give them one
// with SetTarget when the setter writes to a scene object.

// World position, all three axes or one (the other axes are left as they are at each step).
Tween TweenPosition(Transform& transform, const Vector3& to, float duration);
Tween TweenPositionX(Transform& transform, float to, float duration);
Tween TweenPositionY(Transform& transform, float to, float duration);
Tween TweenPositionZ(Transform& transform, float to, float duration);
Tween TweenLocalPosition(Transform& transform, const Vector3& to, float duration);
// World rotation towards Euler angles in degrees.
Tween TweenRotation(Transform& transform, const Vector3& toDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);
// Local scale.
Tween TweenScale(Transform& transform, const Vector3& to, float duration);

Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration);
Tween TweenVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                   const Vector2& to, float duration);
Tween TweenColor(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
                 float duration);
// Only the alpha of a colour; red, green and blue are read anew at each step,
// so a colour tween on the same colour may run alongside.
Tween TweenAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float to,
                 float duration);

// The colour, or only the alpha, of a component that has one (images, texts, sprites). The
// tween holds the component by a Ref, so once it is destroyed the tween runs on and touches
// nothing; it targets the component's object, for KillAllOn.
template <class Tinted>
Tween TweenColorOf(Tinted& tinted, const Color& to, float duration) {
    Ref<Tinted> target = &tinted;
    return TweenColor([target] { return target ? target->GetColor() : Color{}; },
                      [target](Color color) {
                          if (target) target->SetColor(color);
                      },
                      to, duration)
        .SetTarget(&tinted.gameObject());
}
template <class Tinted>
Tween TweenAlphaOf(Tinted& tinted, float to, float duration) {
    Ref<Tinted> target = &tinted;
    return TweenAlpha([target] { return target ? target->GetColor() : Color{}; },
                      [target](Color color) {
                          if (target) target->SetColor(color);
                      },
                      to, duration)
        .SetTarget(&tinted.gameObject());
}

// The anchored position of an interface rectangle (anything with AnchoredPosition and
// SetAnchoredPosition), held by a Ref as above.
template <class Anchored>
Tween TweenAnchoredPosition(Anchored& rect, const Vector2& to, float duration) {
    Ref<Anchored> target = &rect;
    return TweenVector2([target] { return target ? target->AnchoredPosition() : Vector2{0.0f}; },
                        [target](Vector2 at) {
                            if (target) target->SetAnchoredPosition(at);
                        },
                        to, duration)
        .SetTarget(&rect.gameObject());
}

// An empty sequence on the current application's TweenManager.
Sequence NewSequence();

}  // namespace engine
