/*
 * Plays tweens by stepping an Application by hand, covering timing, loops, kills, restarts,
 * targets and changes made from callbacks. Linear makes a tween whose setter and completion count
 * their calls in the fixture, so tests that repeat a case reset the fields they check. A Tween is
 * a handle: the app keeps the tween running even when the handle is dropped, and a handle whose
 * tween is gone can still be called and reports itself inactive. The default step of 0.125 s is
 * exact in binary, so two frames make 0.25 s without rounding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/TweenShortcuts.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

// One float driven by tweens, with a count of the setter's calls.
struct TweenTest : ::testing::Test {
    engine::Application app;
    float value{0.0f};
    int writes{0};
    int completions{0};

    // A linear tween of `value` towards `to`, counting completions.
    Tween Linear(float to, float duration) {
        return engine::TweenFloat([this] { return value; },
                                  [this](float v) {
                                      value = v;
                                      ++writes;
                                  },
                                  to, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completions; });
    }
    void Run(float seconds, float dt = 0.125f) {
        // The half step of slack picks the nearest whole number of frames, whatever t has gathered
        // in rounding: Run(0.25f) is two frames.
        for (float t = 0.0f; t + dt * 0.5f < seconds; t += dt) app.Step(dt);
    }
};

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    // The returned handle is thrown away, yet the tween plays on. OutQuad at half time is 1 - 0.5
    // * 0.5 = 0.75.
    engine::TweenFloat([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, EndsOnTheStepThatReachesItsDurationDespiteRounding) {
    const Tween tween = Linear(1.0f, 0.1f);
    // Ten additions of 0.01f need not give exactly 0.1f in floating point, so the tenth step must
    // count as the end even if the sum falls a hair short.
    for (int i = 0; i < 9; ++i) app.Step(0.01f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_LT(value, 1.0f);
    EXPECT_EQ(completions, 0);
    app.Step(0.01f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive()) << "auto-kill";
    Run(1.0f);
    EXPECT_EQ(completions, 1) << "OnComplete fires once";
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
    Linear(10.0f, 1.0f).SetDelay(0.5f);
    Run(0.25f);
    EXPECT_EQ(writes, 0);
    value = 4.0f;  // changed during the delay: the tween must start from here
    Run(0.75f);    // half of the tween played
    // 1 s in all, less the 0.5 s delay, leaves 0.5 s of play: 4 + 0.5 * (10 - 4) = 7.
    EXPECT_FLOAT_EQ(value, 7.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        int loops;
        LoopType type;
        float at;
        float expected;
        bool complete;
    };
    // Linear 0 -> 10 over one second per pass.
    const Case cases[] = {
        {2, LoopType::Restart, 0.5f, 5.0f, false}, {2, LoopType::Restart, 1.25f, 2.5f, false},
        {2, LoopType::Restart, 2.0f, 10.0f, true}, {2, LoopType::Yoyo, 1.25f, 7.5f, false},
        {2, LoopType::Yoyo, 2.0f, 0.0f, true},     {3, LoopType::Yoyo, 2.25f, 2.5f, false},
        {3, LoopType::Yoyo, 3.0f, 10.0f, true},    {-1, LoopType::Restart, 10.25f, 2.5f, false},
        {-1, LoopType::Yoyo, 11.25f, 7.5f, false}, {-1, LoopType::Yoyo, 12.0f, 0.0f, false},
    };
    // Odd passes of a yoyo, counted from 0, run backwards: 11.25 s is a quarter into pass 11, so
    // 7.5, and 2.25 s is a quarter into pass 2, so 2.5. A tween that finishes exactly on a pass
    // boundary holds that pass's last value: Restart at 2 s shows 10, not 0.
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.loops) +
                                  (c.type == LoopType::Yoyo ? " yoyo at " : " restart at ") +
                                  std::to_string(c.at);
        value = 0.0f;
        completions = 0;
        const Tween tween = Linear(10.0f, 1.0f).SetLoops(c.loops, c.type);
        Run(c.at);
        EXPECT_NEAR(value, c.expected, 1e-4f) << label;
        EXPECT_EQ(completions, c.complete ? 1 : 0) << label;
        EXPECT_EQ(tween.IsActive(), !c.complete) << label;
        app.Tweens().KillAll();
    }
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletesFirst) {
    struct Case {
        bool complete;
        float expected;
        int completions;
    };
    for (const Case c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
        value = 0.0f;
        completions = 0;
        Tween tween = Linear(10.0f, 1.0f);
        Run(0.5f);
        tween.Kill(c.complete);
        EXPECT_FALSE(tween.IsActive()) << c.complete;
        // Time goes on after the kill to show that neither the value nor the completion count
        // moves again.
        Run(1.0f);
        EXPECT_FLOAT_EQ(value, c.expected) << c.complete;
        EXPECT_EQ(completions, c.completions) << c.complete;
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndEvenFromTheDelay) {
    value = 2.0f;
    Tween tween = Linear(10.0f, 1.0f).SetDelay(1.0f).SetLoops(3, LoopType::Yoyo);
    Run(0.5f);
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 10.0f) << "three yoyo passes end at the end value";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    tween.Complete();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletingAnEndlessLoopStopsItAtTheEndValue) {
    Tween tween = Linear(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Run(1.5f);
    // At 1.5 s the yoyo is on its way back at 5, and it has no last pass to take an end from; the
    // forward end value 10 is used.
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenCanBeRestarted) {
    // Completing would otherwise kill the tween, and Restart on a dead handle does nothing.
    Tween tween = Linear(10.0f, 1.0f).SetAutoKill(false);
    Run(1.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completions, 1);

    tween.Restart();
    EXPECT_FALSE(tween.IsComplete());
    // No frame has run since Restart, so it writes the start value itself.
    EXPECT_FLOAT_EQ(value, 0.0f) << "back to the start captured the first time";
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Run(0.5f);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ChangeEndValuePlaysAgainFromTheKeptOrTheSnappedStart) {
    struct Case {
        const char* name;
        bool snap;
        float firstPart;  // seconds played before the change
        float afterHalf;  // value half-way to the new end
    };
    // 0 -> 10 changed to 20: from the first start 0, or from where it stands.
    const Case cases[] = {
        {"kept start", false, 0.5f, 10.0f},
        {"snapped start", true, 0.5f, 12.5f},
        {"snapped after completing", true, 1.0f, 15.0f},
    };
    // The change restarts the clock, so the new run lasts the full second: keeping the start gives
    // 0 to 20 and 10 half-way; snapping at 5 gives 5 + 15 / 2 = 12.5; snapping at 10 gives 15.
    for (const Case& c : cases) {
        value = 0.0f;
        completions = 0;
        // Auto-kill must be off, or the case that completes first would have no tween left to
        // change.
        Tween tween = Linear(10.0f, 1.0f).SetAutoKill(false);
        Run(c.firstPart);
        tween.ChangeEndValue(20.0f, c.snap);
        Run(0.5f);
        EXPECT_FLOAT_EQ(value, c.afterHalf) << c.name;
        Run(0.5f);
        EXPECT_FLOAT_EQ(value, 20.0f) << c.name;
        EXPECT_TRUE(tween.IsComplete()) << c.name;
        tween.Kill();
    }
}

TEST_F(TweenTest, ChangeEndValueOfAnotherTypeIsRefused) {
    engine::LogCapture log;
    Tween tween = Linear(10.0f, 1.0f);
    Run(0.5f);
    tween.ChangeEndValue(engine::Vector3(1.0f), false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ChangeEndValue"));
    Run(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TimeScaleDrivesScaledTweensOnly) {
    struct Case {
        float timeScale;
        bool unscaled;
        float expected;
    };
    const Case cases[] = {
        {0.0f, false, 0.0f}, {0.0f, true, 5.0f}, {0.5f, false, 2.5f}, {0.5f, true, 5.0f}};
    for (const Case& c : cases) {
        value = 0.0f;
        writes = 0;
        // Each case sets the scale before it runs, so the value left by the previous one does not
        // matter. At 0.5, half a second of frames is 0.25 s of scaled time, so 2.5.
        app.GetTime().SetTimeScale(c.timeScale);
        Linear(10.0f, 1.0f).SetUpdate(c.unscaled);
        Run(0.5f);
        EXPECT_FLOAT_EQ(value, c.expected) << c.timeScale << (c.unscaled ? " unscaled" : " scaled");
        app.Tweens().KillAll();
    }
}

// An object that is not in a scene, so that a test can free it outright.
struct Loose : engine::Object {};

TEST_F(TweenTest, ATweenWhoseTargetGoesIsKilledWithoutAnotherWrite) {
    struct Case {
        const char* how;
        bool freed;
    };
    for (const Case c : {Case{"destroyed", false}, Case{"freed", true}}) {
        writes = 0;
        completions = 0;
        engine::GameObject& object = app.GetScene().CreateGameObject("target");
        // Both kinds of target exist in either case, and c.freed picks the one the tween watches.
        // The cast below gives both branches of the conditional the same pointer type.
        auto loose = std::make_unique<Loose>();
        const engine::Object* target =
            c.freed ? static_cast<engine::Object*>(loose.get()) : &object;
        Tween tween = Linear(10.0f, 1.0f).SetTarget(target);
        Run(0.25f);
        ASSERT_EQ(writes, 2) << c.how;
        if (c.freed) {
            loose.reset();
        } else {
            app.GetScene().Destroy(object);
        }
        Run(1.0f);  // the destroyed object is freed at the end of the first of these frames
        EXPECT_EQ(writes, 2) << c.how;
        EXPECT_EQ(completions, 0) << c.how;
        EXPECT_FALSE(tween.IsActive()) << c.how;
        // Reviving the tween through its handle must have no effect either, since its target is
        // gone.
        tween.Complete();
        tween.Restart();
        EXPECT_EQ(writes, 2) << c.how;
    }
}

TEST_F(TweenTest, KillAllOnKillsOnlyThatTargetsTweens) {
    engine::GameObject& doomed = app.GetScene().CreateGameObject("doomed");
    engine::GameObject& other = app.GetScene().CreateGameObject("other");
    float untouched = 0.0f;
    const Tween onDoomed = Linear(10.0f, 1.0f).SetTarget(&doomed);
    const Tween onOther =
        engine::TweenFloat([&] { return untouched; }, [&](float v) { untouched = v; }, 10.0f, 1.0f)
            .SetTarget(&other);
    const Tween inSequence =
        engine::TweenFloat([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(&doomed);
    engine::NewSequence().Append(inSequence);
    Run(0.25f);
    app.Tweens().KillAllOn(&doomed);
    EXPECT_FALSE(onDoomed.IsActive());
    EXPECT_FALSE(inSequence.IsActive()) << "tweens inside sequences are reached too";
    EXPECT_TRUE(onOther.IsActive());
    Run(0.25f);
    EXPECT_GT(untouched, 0.0f);
}

TEST_F(TweenTest, CallbacksMayKillOrStartTweensDuringTheUpdate) {
    std::vector<std::string> journal;
    float second = 0.0f;
    float third = 100.0f;
    // Filled in after the callback below is set; the callback captures it by reference and runs in
    // a later Step, when it holds the real tween.
    Tween later;
    // The first tween's completion kills a tween further down the list, and
    // starts a new one, which must wait for the next frame.
    Linear(1.0f, 0.25f).OnComplete([&] {
        journal.push_back("first done");
        later.Kill();
        engine::TweenFloat([&] { return third; }, [&](float v) { third = v; }, 0.0f, 0.25f)
            .SetEase(Ease::Linear)
            .OnComplete([&] { journal.push_back("third done"); });
    });
    later = engine::TweenFloat([&] { return second; }, [&](float v) { second = v; }, 10.0f, 1.0f)
                .SetEase(Ease::Linear)
                .OnComplete([&] { journal.push_back("second done"); });
    // The first tween was made first and is updated first: on the second frame it completes and
    // kills later before later's own turn, so second stays at the 1.25 of one frame.
    Run(0.25f);
    EXPECT_FLOAT_EQ(second, 1.25f) << "killed on the frame it would have reached 2.5";
    EXPECT_FLOAT_EQ(third, 100.0f) << "the new tween has not moved yet";
    Run(0.125f);
    EXPECT_FLOAT_EQ(second, 1.25f);
    EXPECT_FLOAT_EQ(third, 50.0f);
    Run(0.125f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first done", "third done"}));
}

TEST_F(TweenTest, ATweenMayEndItselfFromItsOwnCallbacks) {
    struct Case {
        const char* name;
        void (*act)(Tween&);
        float expected;
        int completions;
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 2.5f, 0},
        {"kill completing", [](Tween& t) { t.Kill(true); }, 10.0f, 1},
        {"complete", [](Tween& t) { t.Complete(); }, 10.0f, 1},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        completions = 0;
        Tween tween = Linear(10.0f, 1.0f);
        bool acted = false;
        tween.OnUpdate([&tween, &acted, &c, this] {
            // Acts the first time value has reached 2.5; killing leaves it there, while the
            // completing cases carry it on to 10. acted is set before the action, so the tween is
            // ended once even if that calls OnUpdate again.
            if (acted || value < 2.5f) return;
            acted = true;
            c.act(tween);
        });
        Run(2.0f);
        EXPECT_FLOAT_EQ(value, c.expected) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST_F(TweenTest, KillAllFromACallbackStopsEveryTween) {
    float other = 0.0f;
    Linear(1.0f, 0.25f).OnComplete([this] { app.Tweens().KillAll(); });
    const Tween second =
        engine::TweenFloat([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    Run(0.25f);
    // Whether second still moved on the frame of the kill is left open; the test pins that it does
    // not move afterwards.
    const float frozen = other;
    EXPECT_FALSE(second.IsActive());
    Run(0.5f);
    EXPECT_EQ(other, frozen);
}

TEST_F(TweenTest, DeadHandlesDoNothing) {
    struct Case {
        const char* name;
        void (*act)(Tween&);
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(true); }},
        {"complete", [](Tween& t) { t.Complete(); }},
        {"restart", [](Tween& t) { t.Restart(); }},
        {"change end", [](Tween& t) { t.ChangeEndValue(50.0f, true); }},
        {"settings",
         [](Tween& t) {
             // The setters return a usable handle even when it is dead, so the whole chain can
             // run; FAIL would report either callback being called.
             t.SetEase(Ease::InQuad)
                 .SetDelay(1.0f)
                 .SetLoops(-1)
                 .SetAutoKill(false)
                 .SetUpdate(true)
                 .SetTarget(nullptr)
                 .OnComplete([] { FAIL(); })
                 .OnUpdate([] { FAIL(); });
         }},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        completions = 0;
        // This one completes once and is then removed by auto-kill, which is why completions stays
        // at 1 below; never was not bound to a tween.
        Tween ended = Linear(10.0f, 0.5f);
        Run(0.5f);
        Tween never;
        for (Tween* dead : {&ended, &never}) {
            writes = 0;
            c.act(*dead);
            Run(0.5f);
            EXPECT_FALSE(dead->IsActive()) << c.name;
            EXPECT_FALSE(dead->IsComplete()) << c.name;
            EXPECT_EQ(writes, 0) << c.name;
            EXPECT_EQ(completions, 1) << c.name;
        }
    }
}

TEST(TweenHandle, OutlivesItsApplication) {
    Tween tween;
    {
        // The test makes its own app in an inner scope, since a fixture's app would live until the
        // test is over and the handle could not outlast it.
        engine::Application app;
        tween = engine::TweenFloat([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        app.Step(0.1f);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Complete();
    tween.Kill();
}

}  // namespace
