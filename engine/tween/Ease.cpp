/*
 * Turns a curve name and a progress into the eased share of the way. Evaluate first settles
 * progress at or beyond the ends, then picks the curve: most come from tweeny, run over the range
 * 0 to 1 so that the result is the share itself, while the back curves and the flash are computed
 * by the helpers here. Nothing is stored between calls.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {
using tweeny::easing;

// The library's back curves are fixed at 1.70158; ours take the overshoot as a
// parameter (Penner's formulas).
float InBack(float t, float s) {
    // The bracket is negative while t < s / (s + 1), which makes the dip below 0. With s = 1.70158
    // the lowest point is about -0.1, near t = 0.42; with s = 0 this is plain t cubed.
    return t * t * ((s + 1.0f) * t - s);
}

float OutBack(float t, float s) {
    // InBack mirrored, 1 - InBack(1 - t, s): u runs from -1 to 0, and the swing goes to about 1.1
    // near t = 0.58.
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float InOutBack(float t, float s) {
    // Each half is drawn at half height, which would halve the swing too; the larger factor makes
    // up for it, so s = 1.70158 still swings by about 0.1.
    const float k = s * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
    // The second half runs u from -1 to 0. At t = 0.5 it gives 0.5 * (-1 + 2) = 0.5, where the
    // first half ends, so the curve has no jump.
    u -= 2.0f;
    return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
}

float Flash(float t) {
    constexpr float kFlashes = 2.0f;
    // A cosine wave from 0 up to 1 and back, twice over the tween. At t = 0.125 the pulse is 0.5,
    // giving 0.125 + 0.875 * 0.5 = 0.5625.
    const float pulse = 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * kFlashes * t));
    // The pulse lifts the ramp at most to 1, never past it.
    return t + (1.0f - t) * pulse;
}
}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    // Pinned here for every curve: the exponential ones stop 2^-10 short of
    // their ends, and a fade must reach exactly 0 or 1.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return easing::linear.run(t, 0.0f, 1.0f);
        case Ease::InQuad:
            return easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return easing::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return easing::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return easing::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return easing::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart:
            return easing::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart:
            return easing::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart:
            return easing::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return easing::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return easing::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return easing::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return easing::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo:
            return easing::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return easing::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo:
            return easing::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return easing::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return easing::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc:
            return easing::circularInOut.run(t, 0.0f, 1.0f);
        case Ease::InBack:
            return InBack(t, overshoot);
        case Ease::OutBack:
            return OutBack(t, overshoot);
        case Ease::InOutBack:
            return InOutBack(t, overshoot);
        case Ease::InBounce:
            return easing::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return easing::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce:
            return easing::bounceInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return easing::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return easing::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic:
            return easing::elasticInOut.run(t, 0.0f, 1.0f);
        case Ease::Flash:
            return Flash(t);
    }
    // Reached only by a value outside the enum, which then moves linearly. The switch has no
    // default label, so a compiler can warn about a curve left out.
    return t;
}

}  // namespace engine
