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
    // Ours: two flashes on the way. The value swells to the end value at
    // t = 0.25, sinks back to the straight ramp (half-way at t = 0.5), swells
    // to the end again at t = 0.75 and settles there at t = 1. It never leaves
    // the start..end range, so it is safe for alphas and shader switches;
    // towards 0 it flickers out.
    Flash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the back curves swing past their ends by default (about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased share at progress t: exactly 0 for t <= 0 and 1 for t >= 1;
// `overshoot` shapes only the back curves.
[[nodiscard]] float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
