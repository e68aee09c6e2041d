/*
 * Checks Evaluate, which maps a time t and an overshoot to a point on an easing curve, against
 * values worked out by hand. A table gives the middle of each listed curve, and one loop checks
 * that value together with the exact ends and the clamping outside 0..1. Separate tests cover the
 * overshoot parameter and the shape of Flash, whose middle value alone says little about it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Evaluate;

struct EaseCase {
    const char* name;
    Ease ease;
    float half;  // the curve at t = 0.5, from Penner's closed forms
};

const double kPi = std::numbers::pi;

const EaseCase kEases[] = {
    {"Linear", Ease::Linear, 0.5f},
    {"InQuad", Ease::InQuad, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.75f},
    {"InOutQuad", Ease::InOutQuad, 0.5f},
    {"InCubic", Ease::InCubic, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.875f},
    {"InOutCubic", Ease::InOutCubic, 0.5f},
    {"InQuart", Ease::InQuart, 0.0625f},
    {"OutQuart", Ease::OutQuart, 0.9375f},
    {"InOutQuart", Ease::InOutQuart, 0.5f},
    {"InQuint", Ease::InQuint, 0.03125f},
    {"OutQuint", Ease::OutQuint, 0.96875f},
    {"InOutQuint", Ease::InOutQuint, 0.5f},
    {"InSine", Ease::InSine, static_cast<float>(1.0 - std::cos(kPi / 4.0))},
    {"OutSine", Ease::OutSine, static_cast<float>(std::sin(kPi / 4.0))},
    {"InOutSine", Ease::InOutSine, 0.5f},
    {"InExpo", Ease::InExpo, 0.03125f},    // 2^-5
    {"OutExpo", Ease::OutExpo, 0.96875f},  // 1 - 2^-5
    {"InOutExpo", Ease::InOutExpo, 0.5f},
    {"InCirc", Ease::InCirc, static_cast<float>(1.0 - std::sqrt(0.75))},
    {"OutCirc", Ease::OutCirc, static_cast<float>(std::sqrt(0.75))},
    {"InOutCirc", Ease::InOutCirc, 0.5f},
    // s = 1.70158: t^2 ((s + 1) t - s) at 0.5, and its mirror.
    {"InBack", Ease::InBack, -0.0876975f},
    {"OutBack", Ease::OutBack, 1.0876975f},
    {"InOutBack", Ease::InOutBack, 0.5f},
    {"InBounce", Ease::InBounce, 0.234375f},
    {"OutBounce", Ease::OutBounce, 0.765625f},
    {"InOutBounce", Ease::InOutBounce, 0.5f},
    // Period 0.3: the sine term is exactly +-1/2 at t = 0.5, times 2^-5.
    {"InElastic", Ease::InElastic, -0.015625f},
    {"OutElastic", Ease::OutElastic, 1.015625f},
    {"InOutElastic", Ease::InOutElastic, 0.5f},
    {"Flash", Ease::Flash, 0.5f},
};

TEST(Ease, EveryCurveIsExactAtItsEndsAndKnownAtItsMiddle) {
    for (const EaseCase& c : kEases) {
        // Exact equality matters at the ends: the plain exponential formula gives 2^-10, about
        // 0.001, at t = 0, which the curve must turn into 0.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f) << c.name;
        // Without a third argument the back curves use the overshoot 1.70158, on which the table's
        // values rest.
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f) << c.name;
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f) << c.name;
        // Outside 0..1 the curve holds its ends.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f) << c.name;
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f) << c.name;
    }
}

TEST(Ease, OvershootShapesTheBackCurves) {
    struct Case {
        Ease ease;
        float overshoot;
        float t;
        float expected;
    };
    const Case cases[] = {
        // 0.25 * (31 * -0.5 + 30) + 1: the curve flies far past its end.
        {Ease::OutBack, 30.0f, 0.5f, 4.625f},
        // 0.25 * (31 * 0.5 - 30): as far below its start.
        {Ease::InBack, 30.0f, 0.5f, -3.625f},
        // No overshoot at all: the back curves become cubic.
        {Ease::OutBack, 0.0f, 0.5f, 0.875f},
        {Ease::InBack, 0.0f, 0.5f, 0.125f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t, c.overshoot), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " s=" << c.overshoot;
    }
    // At the end the overshoot term vanishes, so even 30 lands exactly on 1.
    EXPECT_EQ(Evaluate(Ease::OutBack, 1.0f, 30.0f), 1.0f);
    EXPECT_EQ(Evaluate(Ease::OutQuad, 0.5f, 30.0f), 0.75f) << "other curves ignore the overshoot";
}

TEST(Ease, FlashFlashesTwiceToFullAndStaysInsideTheRange) {
    // The value rises to 1 at 0.25, is back at 0.5 half-way, reaches 1 again at 0.75 and also ends
    // on 1.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.25f), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.75f), 1.0f, 1e-6f);
    EXPECT_LT(Evaluate(Ease::Flash, 0.125f), 1.0f);
    EXPECT_LT(Evaluate(Ease::Flash, 0.625f), 1.0f);
    for (int i = 0; i <= 100; ++i) {
        const float value = Evaluate(Ease::Flash, static_cast<float>(i) / 100.0f);
        EXPECT_GE(value, 0.0f) << i;
        EXPECT_LE(value, 1.0f) << i;
    }
}

}  // namespace
