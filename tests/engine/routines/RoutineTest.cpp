/*
 * Runs coroutine routines inside an application that the tests step by hand, so the passage of
 * time is exactly the step lengths they pass in. The routines write markers into a shared journal,
 * and the tests compare that journal with the expected order after starting, stepping, pausing,
 * stopping or destroying something. Starting a routine runs it at once up to its first wait; later
 * progress comes from Step. The later tests start routines and delayed calls through a component,
 * whose state decides whether they may go on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/routines/Routine.h"

namespace {

using engine::Routine;

// GoogleTest builds a new fixture for each test, so time, frame count and running routines start
// afresh. The journal is declared before app and so is destroyed after it, which keeps it valid
// for routines that app still holds at teardown.
struct RoutineTest : ::testing::Test {
    std::vector<std::string> journal;
    engine::Application app;

    // The real wait begins only once the scaled one has ended, so the two durations add up rather
    // than overlap.
    Routine Timed(float scaled, float real) {
        journal.push_back("begin");
        co_await engine::WaitForSeconds(scaled);
        journal.push_back("scaled");
        co_await engine::WaitForSecondsRealtime(real);
        journal.push_back("real");
    }
    // The frame number is written before the wait, so the last resume writes nothing and only
    // leaves the loop.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            journal.push_back("frame " + std::to_string(app.GetTime().FrameCount()));
            co_await engine::NextFrame();
        }
    }
    void StepTimes(int n, float dt) {
        for (int i = 0; i < n; ++i) app.Step(dt);
    }
};

TEST_F(RoutineTest, RunsToItsFirstWaitWhenStarted) {
    app.Routines().Start(Timed(1.0f, 1.0f));
    EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealWaitsIgnoreIt) {
    app.Routines().Start(Timed(1.0f, 1.0f));
    app.GetTime().SetTimeScale(0.0f);
    StepTimes(20, 0.1f);  // two real seconds, no scaled time at all
    EXPECT_EQ(journal.size(), 1u) << "a scaled wait never ends while time is paused";

    app.GetTime().SetTimeScale(2.0f);
    StepTimes(4, 0.1f);  // 0.8 scaled seconds
    EXPECT_EQ(journal.size(), 1u);
    app.Step(0.1f);  // 1.0 scaled
    EXPECT_EQ(journal.back(), "scaled");

    // Pausing again shows that the second wait runs on real time. It began in the step that wrote
    // "scaled", so nine steps bring it to 0.9 s, just short of its end.
    app.GetTime().SetTimeScale(0.0f);
    StepTimes(9, 0.1f);
    EXPECT_EQ(journal.back(), "scaled");
    app.Step(0.1f);  // ten steps of 0.1 s: one real second, despite rounding
    EXPECT_EQ(journal.back(), "real");
    EXPECT_EQ(app.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    app.Routines().Start(Frames(3));
    // Start already wrote "frame 0". The first two steps write frames 1 and 2, and the third lets
    // the loop end without a new entry.
    StepTimes(3, 0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItInside) {
    // A coroutine lambda reaches its captures through the closure object, not through its own
    // frame. The closures therefore stay in named locals, which outlive the stepping below; a
    // temporary closure would leave the captures dangling after the first wait.
    auto inner = [this]() -> Routine {
        journal.push_back("inner start");
        co_await engine::WaitForSeconds(0.5f);
        journal.push_back("inner end");
    };
    auto outer = [this, inner]() -> Routine {
        journal.push_back("outer start");
        co_await inner();
        journal.push_back("outer end");
    };
    app.Routines().Start(outer());
    EXPECT_EQ(journal, (std::vector<std::string>{"outer start", "inner start"}));
    // Five steps of 0.1 s complete the 0.5 s wait. The outer routine goes on in that same step,
    // with no extra frame between "inner end" and "outer end".
    StepTimes(5, 0.1f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

// Frames hand over through the runner, never by resuming each other: a long run of inner
// routines that end at once finishes in the frame it starts, with no stack growing per await.
TEST_F(RoutineTest, ManyInnerRoutinesEndingAtOnceRunInOneFrame) {
    int finished = 0;
    auto leaf = [&finished]() -> Routine {
        ++finished;
        co_return;
    };
    auto middle = [leaf]() -> Routine { co_await leaf(); };
    auto outer = [this, middle]() -> Routine {
        // Each pass awaits two nested routines, middle and the leaf inside it, so 200000 of them
        // end within the single Start call below.
        for (int i = 0; i < 100000; ++i) co_await middle();
        journal.push_back("outer end");
        co_await engine::NextFrame();
        journal.push_back("next frame");
    };
    app.Routines().Start(outer());
    EXPECT_EQ(finished, 100000);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer end"}));
    app.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer end", "next frame"}));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool flag = true;
    auto waiter = [&]() -> Routine {
        co_await engine::WaitUntil([&] { return flag; });
        journal.push_back("done");
    };
    app.Routines().Start(waiter());
    EXPECT_TRUE(journal.empty()) << "even a true condition waits for a frame";
    // The flag was true during Start and is lowered before any step. A condition checked or
    // remembered at the start would let the routine finish here; three false checks keep it
    // waiting instead.
    flag = false;
    StepTimes(3, 0.1f);
    EXPECT_TRUE(journal.empty());
    flag = true;
    app.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

// Its loop has no exit, so it ends only when something outside stops it. The journal pointer must
// be set before the routine starts, because the first run dereferences it immediately.
struct Owner : engine::Component {
    std::vector<std::string>* journal{nullptr};
    Routine Loop() {
        for (;;) {
            journal->push_back("tick");
            co_await engine::NextFrame();
        }
    }
};

TEST_F(RoutineTest, ComponentRoutinesStopWhenDisabledOrDestroyed) {
    struct Case {
        const char* how;
        void (*end)(Owner&);
    };
    const Case cases[] = {
        {"component disabled", [](Owner& o) { o.SetEnabled(false); }},
        {"object deactivated", [](Owner& o) { o.gameObject().SetActive(false); }},
        {"object destroyed", [](Owner& o) { o.gameObject().GetScene().Destroy(o.gameObject()); }},
    };
    // The cases share one app, so the zero running count at the end of a case also shows that
    // nothing is left over for the next.
    for (const Case& c : cases) {
        journal.clear();
        Owner& owner = app.GetScene().CreateGameObject("owner").AddComponent<Owner>();
        owner.journal = &journal;
        owner.StartRoutine(owner.Loop());
        app.Step(0.1f);
        // One tick comes from the start and one from the step. The same count after three more
        // steps proves that the loop has stopped.
        EXPECT_EQ(journal.size(), 2u) << c.how;
        // One case destroys the object that holds owner, so the reference must not be used after
        // this call.
        c.end(owner);
        StepTimes(3, 0.1f);
        EXPECT_EQ(journal.size(), 2u) << c.how;
        EXPECT_EQ(app.Routines().RunningCount(), 0u) << c.how;
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveComponentIsRefused) {
    engine::LogCapture log;
    Owner& owner = app.GetScene().CreateGameObject("owner").AddComponent<Owner>();
    owner.journal = &journal;
    owner.SetEnabled(false);
    // Calling Loop only creates the routine; its body has not run, as the empty journal shows. The
    // refusal comes back as an invalid handle and a warning.
    EXPECT_FALSE(owner.StartRoutine(owner.Loop()).Valid());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not active"));
}

TEST_F(RoutineTest, StopByHandle) {
    const engine::RoutineHandle handle = app.Routines().Start(Frames(100));
    app.Step(0.1f);
    app.Routines().Stop(handle);
    EXPECT_FALSE(app.Routines().IsRunning(handle));
    StepTimes(3, 0.1f);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(RoutineTest, ThrowingRoutineEndsAndIsLogged) {
    engine::LogCapture log;
    auto thrower = []() -> Routine {
        // The wait moves the throw out of Start and into Step. The exception must not leave Step,
        // or it would fail the test before the checks are reached.
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    };
    app.Routines().Start(thrower());
    app.Step(0.1f);
    EXPECT_EQ(app.Routines().RunningCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(RoutineTest, DelayedCallsFireOnScaledTimeAndCanBeCancelled) {
    Owner& owner = app.GetScene().CreateGameObject("owner").AddComponent<Owner>();
    int fired = 0;
    owner.Invoke("LoadRewardedAd", 0.5f, [&] { ++fired; });
    // The different increments tell the calls apart: 1 means only the first fired, 101 would mean
    // the cancelled one fired too.
    owner.Invoke("Other", 0.5f, [&] { fired += 100; });
    EXPECT_TRUE(owner.IsInvoking("LoadRewardedAd"));
    owner.CancelInvoke("Other");

    app.GetTime().SetTimeScale(0.0f);
    StepTimes(10, 0.1f);
    EXPECT_EQ(fired, 0);
    app.GetTime().SetTimeScale(1.0f);
    StepTimes(5, 0.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(owner.IsInvoking("LoadRewardedAd"));
}

TEST_F(RoutineTest, DelayedCallOfADestroyedComponentNeverFires) {
    Owner& owner = app.GetScene().CreateGameObject("owner").AddComponent<Owner>();
    int fired = 0;
    owner.Invoke("Later", 0.2f, [&] { ++fired; });
    app.GetScene().Destroy(owner.gameObject());
    // The steps cover 0.5 s, well past the 0.2 s delay, so a call that had survived its component
    // would show up in the count.
    StepTimes(5, 0.1f);
    EXPECT_EQ(fired, 0);
}

}  // namespace
