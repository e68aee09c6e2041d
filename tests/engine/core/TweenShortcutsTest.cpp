/*
 * Starts tweens on transforms, components and plain variables, steps the application to a chosen
 * moment and compares the value with one worked out by hand. With linear easing, half the time
 * means half the way; other eases are used where the curve itself matters. Steps and durations are
 * binary fractions, so the summed time is exact and a tween lands on its end in the expected
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/ui/UiImage.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::RotateMode;
using engine::Transform;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

struct TweenShortcutsTest : ::testing::Test {
    engine::Application app;

    void Run(float seconds, float dt = 0.125f) {
        // The half step of slack rounds to the nearest whole number of steps, so 0.5 seconds gives
        // exactly four of 0.125 and rounding in t cannot add a fifth.
        for (float t = 0.0f; t + dt * 0.5f < seconds; t += dt) app.Step(dt);
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& label) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(actual[axis], expected[axis], 1e-4f) << label << " axis " << axis;
    }
}

TEST_F(TweenShortcutsTest, TransformShortcutsMoveTheirPropertyAndDieWithTheObject) {
    // The lambdas capture nothing, so they convert to plain function pointers and one loop can
    // serve every shortcut.
    struct Case {
        const char* name;
        Tween (*start)(Transform&);
        Vector3 (*read)(const Transform&);
        Vector3 half;
        Vector3 end;
    };
    auto position = [](const Transform& t) { return t.Position(); };
    // The mover starts at local (0, 0, 0) under a parent at world (100, 0, 0).
    const Case cases[] = {
        {"position",
         [](Transform& t) {
             // The target is a world position, so x runs from 100 to 10 and is (100 + 10) / 2 = 55
             // at half time.
             return engine::TweenPosition(t, {10, 20, 30}, 1.0f);
         },
         position,
         {55, 10, 15},
         {10, 20, 30}},
        {"position x",
         [](Transform& t) { return engine::TweenPositionX(t, 10, 1.0f); },
         position,
         {55, 0, 0},
         {10, 0, 0}},
        {"position y",
         [](Transform& t) { return engine::TweenPositionY(t, 10, 1.0f); },
         position,
         {100, 5, 0},
         {100, 10, 0}},
        {"position z",
         [](Transform& t) { return engine::TweenPositionZ(t, 10, 1.0f); },
         position,
         {100, 0, 5},
         {100, 0, 10}},
        {"local position",
         [](Transform& t) {
             // A local target ignores the parent's 100, so x is simply 5 at half time.
             return engine::TweenLocalPosition(t, {10, 20, 30}, 1.0f);
         },
         [](const Transform& t) { return t.LocalPosition(); },
         {5, 10, 15},
         {10, 20, 30}},
        {"scale",
         [](Transform& t) {
             // A new object has scale 1, which puts the half-way point at (1 + 3) / 2 = 2 and (1 +
             // 5) / 2 = 3.
             return engine::TweenScale(t, {3, 5, 1}, 1.0f);
         },
         [](const Transform& t) { return t.LocalScale(); },
         {2, 3, 1},
         {3, 5, 1}},
    };
    engine::Scene& scene = app.GetScene();
    engine::GameObject& parent = scene.CreateGameObject("parent");
    parent.transform().SetPosition({100, 0, 0});
    for (const Case& c : cases) {
        // Each shortcut runs twice, once to its end and once with its object destroyed half-way.
        for (bool destroy : {false, true}) {
            const std::string label = std::string(c.name) + (destroy ? " destroyed" : "");
            engine::GameObject& mover = scene.CreateGameObject("mover", &parent.transform());
            Transform& transform = mover.transform();
            Tween tween = c.start(transform).SetEase(Ease::Linear);
            Run(0.5f);
            ExpectNear(c.read(transform), c.half, label);
            if (destroy) {
                scene.Destroy(mover);
                Run(0.5f);  // the object is freed at the end of the first frame
                EXPECT_FALSE(tween.IsActive()) << label;
                continue;
            }
            Run(0.5f);
            ExpectNear(c.read(transform), c.end, label);
            // A finished tween is dropped by default, and the handle can still be asked about it
            // afterwards.
            EXPECT_FALSE(tween.IsActive()) << label;
            scene.Destroy(mover);
        }
    }
}

TEST_F(TweenShortcutsTest, SingleAxisTweensOfOneObjectRunTogether) {
    Transform& coin = app.GetScene().CreateGameObject("coin").transform();
    engine::TweenPositionX(coin, 10, 2.0f).SetEase(Ease::OutQuad);
    engine::TweenPositionY(coin, 10, 2.0f).SetEase(Ease::InQuad);
    Run(1.0f);
    // At half time OutQuad is at 0.75 and InQuad at 0.25. If either tween wrote the whole
    // position, it would undo the other's axis.
    ExpectNear(coin.Position(), {7.5f, 2.5f, 0}, "half-way");
}

TEST_F(TweenShortcutsTest, RotationTakesTheShortWayOrTheLiteralAngles) {
    struct Case {
        const char* name;
        RotateMode mode;
        Vector3 from;
        Vector3 to;
        float duration;
        int loops;
        float at;
        Vector3 expected;  // Euler angles as the transform reports them (0..360)
    };
    // Fast wraps the difference of -340 to +20, so a quarter of the way is 350 + 5 = 355.
    // Beyond360 takes it literally: 350 - 85 = 265. The endless spin lasts 4 seconds a turn, so
    // after 5 seconds it is a quarter into its second turn, at 90.
    const Case cases[] = {
        {"350 to 10 fast: +20",
         RotateMode::Fast,
         {0, 350, 0},
         {0, 10, 0},
         1,
         1,
         0.25f,
         {0, 355, 0}},
        {"350 to 10 beyond: -340",
         RotateMode::Beyond360,
         {0, 350, 0},
         {0, 10, 0},
         1,
         1,
         0.25f,
         {0, 265, 0}},
        {"350 to 10 fast, end", RotateMode::Fast, {0, 350, 0}, {0, 10, 0}, 1, 1, 1.0f, {0, 10, 0}},
        {"350 to 10 beyond, end",
         RotateMode::Beyond360,
         {0, 350, 0},
         {0, 10, 0},
         1,
         1,
         1.0f,
         {0, 10, 0}},
        {"a full turn fast goes nowhere",
         RotateMode::Fast,
         {0, 0, 0},
         {0, 0, 360},
         1,
         1,
         0.5f,
         {0, 0, 0}},
        {"a full turn beyond spins",
         RotateMode::Beyond360,
         {0, 0, 0},
         {0, 0, 360},
         1,
         1,
         0.5f,
         {0, 0, 180}},
        {"endless spin", RotateMode::Beyond360, {0, 0, 0}, {0, 0, 360}, 4, -1, 5.0f, {0, 0, 90}},
    };
    for (const Case& c : cases) {
        engine::GameObject& object = app.GetScene().CreateGameObject(c.name);
        Transform& transform = object.transform();
        transform.SetEulerAngles(c.from);
        engine::TweenRotation(transform, c.to, c.duration, c.mode)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops);
        Run(c.at);
        Vector3 angles = transform.EulerAngles();
        // 359.99 and 0 are the same angle.
        for (int axis = 0; axis < 3; ++axis) {
            if (angles[axis] > 359.9f) angles[axis] -= 360.0f;
        }
        ExpectNear(angles, c.expected, c.name);
        app.GetScene().Destroy(object);
    }
}

TEST_F(TweenShortcutsTest, ADelayedTweenStartsWhereThePreviousOneLeftOff) {
    Transform& item = app.GetScene().CreateGameObject("item").transform();
    engine::TweenPosition(item, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // The start is read when the delay is over, not when the tween is made. At 1.5 seconds it is
    // half-way from (10, 0, 0) to (10, 10, 0); from the original position it would be at (5, 5,
    // 0).
    engine::TweenPosition(item, {10, 10, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f);
    Run(1.5f);
    ExpectNear(item.Position(), {10, 5, 0}, "second tween half-way");
}

TEST_F(TweenShortcutsTest, GetterSetterShortcutsBlendTheirValues) {
    Vector2 anchored{0, 0};
    engine::TweenVector2([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, {10, -10},
                         1.0f)
        .SetEase(Ease::Linear);
    Color tint{0, 0, 0, 0};
    Tween tintTween =
        engine::TweenColor([&] { return tint; }, [&](Color c) { tint = c; }, {1, 0.5f, 0, 1}, 1.0f)
            .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_FLOAT_EQ(anchored.x, 5.0f);
    EXPECT_FLOAT_EQ(anchored.y, -5.0f);
    EXPECT_EQ(tint, (Color{0.5f, 0.25f, 0, 0.5f}));

    // Continues from the current colour towards the new end, with the full second ahead of it
    // again. Half a second later each channel is midway, as with red: (0.5 + 0) / 2 = 0.25.
    tintTween.ChangeEndValue(Color{0, 0, 1, 0}, true);
    Run(0.5f);
    EXPECT_EQ(tint, (Color{0.25f, 0.125f, 0.5f, 0.25f}));
}

TEST_F(TweenShortcutsTest, AlphaLeavesTheOtherChannelsToWhoeverSetsThem) {
    Color color{1, 0, 0, 0};
    engine::TweenAlpha([&] { return color; }, [&](Color c) { color = c; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_EQ(color, (Color{1, 0, 0, 0.5f}));
    // Changed by hand while the tween is running. The tween must take the colour afresh on each
    // update and replace only the alpha, or the old red would come back.
    color.r = 0;
    color.g = 1;
    Run(0.25f);
    EXPECT_EQ(color, (Color{0, 1, 0, 0.75f}));
}

TEST_F(TweenShortcutsTest, ABackEaseWithALargeOvershootFliesPastTheEnd) {
    float size = 0.0f;
    float largest = 0.0f;
    engine::TweenFloat([&] { return size; }, [&](float v) { size = v; }, 1.0f, 1.0f)
        .SetEase(Ease::OutBack, 30.0f)
        .OnUpdate([&] { largest = std::max(largest, size); });
    Run(1.0f);
    // On the usual back curve, 1 + 31(t - 1)^3 + 30(t - 1)^2, the step at t = 0.375 gives about
    // 5.15.
    EXPECT_GT(largest, 4.0f);
    // Compared exactly: however far the curve overshoots, the tween finishes on the end value
    // itself.
    EXPECT_EQ(size, 1.0f);
}

}  // namespace

namespace {

// Colour-carrying components: the tween reaches the colour, or only the alpha, and a component
// destroyed halfway leaves a tween that touches nothing.
TEST_F(TweenShortcutsTest, ColourOfAComponentArrivesAndOutlivesItSafely) {
    engine::GameObject& object = app.GetScene().CreateGameObject("Tinted");
    auto& image = object.AddComponent<engine::UiImage>();
    image.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    engine::TweenColorOf(image, {1.0f, 0.5f, 0.0f, 1.0f}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(image.GetColor().r, 0.5f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(image.GetColor(), (Color{1.0f, 0.5f, 0.0f, 1.0f}));

    engine::TweenAlphaOf(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-4f);
    // The green left by the colour tween is untouched, as only the alpha is written.
    EXPECT_EQ(image.GetColor().g, 0.5f);
    // The image goes with its object, so its reference must not be read after the next frame.
    app.GetScene().Destroy(object);
    Run(1.0f);  // freed at the end of the first frame; the tween finishes without it
}

}  // namespace
