#pragma once

namespace engine {

// Easing curves: each maps the progress t of a tween (0 at its start, 1 at its
// end) to the share of the way travelled. Every curve starts at 0 and ends at
// 1; the back and elastic curves swing outside 0..1 on the way, the others stay
// inside. Tweens use OutQuad unless told otherwise (kDefaultEase).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    // Our own: two flashes to full. The value jumps up to 1 at t = 0.25, falls
    // back to the straight ramp (0.5 at t = 0.5), flashes to 1 again at t = 0.75
    // and settles at 1. It never leaves 0..1, so it is safe for alphas and
    // shader switches; run backwards (towards 0) it flickers out.
    Flash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the back curves swing past their ends by default (about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased share at progress t (clamped to 0..1); `overshoot` shapes only the back curves.
[[nodiscard]] float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
