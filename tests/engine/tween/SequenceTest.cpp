/*
 * Plays sequences by stepping an Application by hand and checks where the tweened floats stand and
 * when callbacks fired. Linear and Note build the parts, Run advances the frames, and journal
 * records callbacks with their scaled time in the order they came. The default step of 0.125 s is
 * exact in binary, so frame times add up without rounding and can be compared for equality. Linear
 * easing makes the expected values plain fractions of the distance.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/TweenShortcuts.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

struct SequenceTest : ::testing::Test {
    engine::Application app;
    float x{0.0f};
    float y{0.0f};
    // What happened, and the scaled time of the frame it happened in.
    std::vector<std::pair<std::string, float>> journal;

    Tween Linear(float& value, float to, float duration) {
        return engine::TweenFloat([&value] { return value; }, [&value](float v) { value = v; }, to,
                                  duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.emplace_back(what, app.GetTime().ScaledTime()); };
    }
    void Run(float seconds, float dt = 0.125f) {
        // Half a step of slack rounds seconds to the nearest whole number of steps, so rounding in
        // t neither adds nor drops a frame: Run(0.5f) takes four steps of 0.125.
        for (float t = 0.0f; t + dt * 0.5f < seconds; t += dt) app.Step(dt);
    }
};

TEST_F(SequenceTest, AppendInsertIntervalAndCallbackKeepTheirPlaces) {
    Sequence sequence = engine::NewSequence();
    // The timeline: A from 0 to 1 s, a pause to 1.5, the callback there, and C from 1.5 to 2.5.
    // Insert places B from 0.25 to 0.75 without moving the point where the next Append goes.
    sequence.Append(Linear(x, 10.0f, 1.0f).OnComplete(Note("A")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("callback"))
        .Insert(0.25f, Linear(y, 4.0f, 0.5f).OnComplete(Note("B")))
        .Append(Linear(x, 20.0f, 1.0f).OnComplete(Note("C")));
    sequence.OnComplete(Note("sequence"));

    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    Run(1.5f);
    EXPECT_FLOAT_EQ(x, 15.0f) << "C starts from where A left x";
    Run(1.0f);
    // C and the sequence end on the same frame, and the nested tween's callback must come first.
    const std::vector<std::pair<std::string, float>> expected = {
        {"B", 0.75f}, {"A", 1.0f}, {"callback", 1.5f}, {"C", 2.5f}, {"sequence", 2.5f}};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, LoopsRestartTheTimelineOrPlayItBackwards) {
    struct Case {
        LoopType type;
        float at;
        float expected;
        int callbacks;
    };
    // A 1 s move of x from 0 to 10, with a callback half-way; two passes.
    const Case cases[] = {
        {LoopType::Restart, 0.75f, 7.5f, 1}, {LoopType::Restart, 1.25f, 2.5f, 1},
        {LoopType::Restart, 2.0f, 10.0f, 2}, {LoopType::Yoyo, 1.25f, 7.5f, 1},
        {LoopType::Yoyo, 1.75f, 2.5f, 2},    {LoopType::Yoyo, 2.0f, 0.0f, 2},
    };
    // On the way back the callback fires again at 1.5 s: yoyo at 1.25 has seen it once, at 1.75
    // twice.
    for (const Case& c : cases) {
        const std::string label =
            std::string(c.type == LoopType::Yoyo ? "yoyo at " : "restart at ") +
            std::to_string(c.at);
        x = 0.0f;
        journal.clear();
        Sequence sequence = engine::NewSequence();
        // The interval alone makes 0.5 s; inserting a 1 s tween at 0 stretches one pass to 1 s,
        // which leaves the callback in its middle.
        sequence.AppendInterval(0.5f)
            .AppendCallback(Note("half"))
            .Insert(0.0f, Linear(x, 10.0f, 1.0f))
            .SetLoops(2, c.type);
        Run(c.at);
        EXPECT_FLOAT_EQ(x, c.expected) << label;
        EXPECT_EQ(static_cast<int>(journal.size()), c.callbacks) << label;
        // Unfinished sequences would go on writing x during the next case.
        app.Tweens().KillAll();
    }
}

TEST_F(SequenceTest, EndlessRestartsReplayEveryStepFromTheFirstStart) {
    // A drag hint: out in 1.5 s, back in 0.5 s, forever.
    engine::NewSequence()
        .Append(Linear(x, 10.0f, 1.5f))
        .Append(Linear(x, 0.0f, 0.5f))
        .SetLoops(-1, LoopType::Restart);
    // One round takes 2 s: 2.375 is 0.375 s into the second round, a quarter of 1.5 s, so 2.5;
    // 20.75 is 0.75 s into the eleventh, so 5.
    const std::pair<float, float> samples[] = {
        {0.75f, 5.0f}, {1.75f, 5.0f}, {2.375f, 2.5f}, {3.75f, 5.0f}, {20.75f, 5.0f}};
    float now = 0.0f;
    for (const auto& [at, expected] : samples) {
        Run(at - now);
        now = at;
        EXPECT_FLOAT_EQ(x, expected) << "at " << at;
    }
}

TEST_F(SequenceTest, KillStopsEverythingAndCompleteFinishesEverything) {
    struct Case {
        const char* name;
        void (*act)(Sequence&);
        float x;
        float y;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"kill", [](Sequence& s) { s.Kill(); }, 5.0f, 0.0f, {}},
        {"complete",
         [](Sequence& s) { s.Complete(); },
         10.0f,
         10.0f,
         {"A", "B", "end", "sequence"}},
        {"kill completing",
         [](Sequence& s) { s.Kill(true); },
         10.0f,
         10.0f,
         {"A", "B", "end", "sequence"}},
    };
    for (const Case& c : cases) {
        x = y = 0.0f;
        journal.clear();
        const Tween a = Linear(x, 10.0f, 1.0f).OnComplete(Note("A"));
        const Tween b = Linear(y, 10.0f, 1.0f).OnComplete(Note("B"));
        Sequence sequence = engine::NewSequence();
        sequence.Append(a).Append(b).AppendCallback(Note("end")).OnComplete(Note("sequence"));
        // Stops half-way through a, before b has begun, so completing must also play b and the
        // callbacks that the clock has not reached yet.
        Run(0.5f);
        c.act(sequence);
        Run(2.0f);
        EXPECT_FLOAT_EQ(x, c.x) << c.name;
        EXPECT_FLOAT_EQ(y, c.y) << c.name;
        std::vector<std::string> notes;
        for (const auto& entry : journal) notes.push_back(entry.first);
        EXPECT_EQ(notes, c.notes) << c.name;
        EXPECT_FALSE(sequence.IsActive()) << c.name;
        EXPECT_FALSE(a.IsActive()) << c.name;
        EXPECT_FALSE(b.IsActive()) << c.name;
    }
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    Sequence sequence = engine::NewSequence();
    sequence.Append(Linear(x, 10.0f, 0.5f))
        .AppendCallback([&sequence] { sequence.Kill(); })
        .Append(Linear(y, 10.0f, 0.5f));
    // The killing callback falls at 0.5 s; without the kill, y would reach 10 well within these 2
    // s.
    Run(2.0f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, NestedTweensMoveOnlyWithTheSequence) {
    engine::LogCapture log;
    Tween inside = Linear(x, 10.0f, 1.0f).SetDelay(0.25f);
    Sequence sequence = engine::NewSequence();
    sequence.Append(inside).Append(Linear(y, 10.0f, 1.0f)).SetDelay(0.5f);
    // This is 0.125 s past the sequence's own delay, and the tween waits for 0.25 s of sequence
    // time.
    Run(0.625f);
    EXPECT_EQ(x, 0.0f) << "neither the sequence's delay nor the tween's own is over";

    inside.Complete();
    inside.SetDelay(0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "played by a sequence"), 2);
    Run(0.375f);  // 0.5 s into the sequence: 0.25 s into the tween
    EXPECT_FLOAT_EQ(x, 2.5f);
    Run(1.0f);  // the second tween starts after the first's delay and duration: 1.25 s in
    EXPECT_FLOAT_EQ(y, 2.5f);
    sequence.SetUpdate(true);
    app.GetTime().SetTimeScale(0.0f);
    // With the time scale at 0, y can move only on unscaled time; 0.25 s more takes it from 2.5 to
    // 5.
    Run(0.25f);
    EXPECT_FLOAT_EQ(y, 5.0f) << "the sequence's own update mode drives what it holds";
}

TEST_F(SequenceTest, RefusesWhatItCannotPlay) {
    struct Case {
        const char* what;
        Tween (*make)(SequenceTest&);
        const char* error;
    };
    const Case cases[] = {
        {"dead tween", [](SequenceTest&) { return Tween{}; }, "dead tween"},
        {"endless loop", [](SequenceTest& t) { return t.Linear(t.x, 1.0f, 1.0f).SetLoops(-1); },
         "endless"},
        {"sequence", [](SequenceTest&) -> Tween { return engine::NewSequence(); },
         "another sequence"},
        {"nested tween",
         [](SequenceTest& t) {
             const Tween tween = t.Linear(t.x, 1.0f, 1.0f);
             // The temporary handle goes away, but the sequence it made still holds the tween.
             engine::NewSequence().Append(tween);
             return tween;
         },
         "one sequence"},
        {"started tween",
         [](SequenceTest& t) {
             const Tween tween = t.Linear(t.x, 1.0f, 1.0f);
             t.app.Step(0.1f);
             return tween;
         },
         "already started"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an earlier case's message cannot satisfy this one.
        engine::LogCapture log;
        const Tween tween = c.make(*this);
        engine::NewSequence().Append(tween);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.what;
        app.Tweens().KillAll();
    }
}

TEST_F(SequenceTest, CannotGrowOnceStarted) {
    engine::LogCapture log;
    Sequence sequence = engine::NewSequence();
    sequence.Append(Linear(x, 10.0f, 1.0f));
    Run(0.25f);
    sequence.Append(Linear(y, 10.0f, 1.0f)).AppendInterval(1.0f).AppendCallback(Note("late"));
    // One error for each refused step; the chain goes on after a refusal.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "after the sequence has started"), 3);
    Run(2.0f);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
