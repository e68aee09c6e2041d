/*
 * Checks how a TouchDetector turns pointer events into one touch state per frame. Events go in
 * between frames, BeginFrame takes them up, and TouchInProgress, Active and CurrentTouch are read
 * after it. A table of scripts drives the plain pointer cases frame by frame, while the separate
 * tests cover claims by the interface, the start position, the relay, the observer and derived
 * taps. Every test makes its own detector, so no touch carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/TouchDetector.h"
#include "tests/CaseName.h"

namespace {

using engine::TouchDetector;
using engine::TouchPhase;
using engine::Vector2;

// Events fed before a frame, then what the world should see in it: nothing, or
// the touch's phase and position.
struct Frame {
    std::function<void(TouchDetector&)> events;
    // Empty means no touch may be in progress, and the position is then not compared.
    std::optional<TouchPhase> expected;
    Vector2 position{0.0f};
};

struct Script {
    std::string name;
    std::vector<Frame> frames;
};

// Stands for a frame without input. The test calls events unconditionally, and calling an empty
// std::function would throw.
void None(TouchDetector&) {}

class TouchDetectorScripts : public testing::TestWithParam<Script> {};

TEST_P(TouchDetectorScripts, ReportsOnePhaseChangePerFrame) {
    TouchDetector input;
    int frameIndex = 0;
    for (const Frame& frame : GetParam().frames) {
        frame.events(input);
        input.BeginFrame();
        // The trace lasts for one pass of the loop, so a failure names the frame, counted from 0,
        // that it happened in.
        SCOPED_TRACE("frame " + std::to_string(frameIndex++));
        if (!frame.expected) {
            EXPECT_FALSE(input.TouchInProgress());
            continue;
        }
        // Stops the script here, since the phase and position below mean nothing without a touch.
        ASSERT_TRUE(input.TouchInProgress());
        EXPECT_EQ(input.CurrentTouch().phase, *frame.expected);
        EXPECT_EQ(input.CurrentTouch().position, frame.position);
    }
}

// The two points differ in both coordinates, so a stale position or one wrong axis shows up.
const Vector2 kA{10.0f, 20.0f};
const Vector2 kB{30.0f, 40.0f};

// Each row holds the events fed before a frame and what that frame must show. A touch that ends is
// still reported for one frame, as Ended or Cancelled, and is gone in the next. A second press
// while the first is held leaves the touch Stationary at kA.
std::vector<Script> Scripts() {
    return {Script{"DragThenRelease",
                   {{[](TouchDetector& t) { t.PointerDown(kA); }, TouchPhase::Began, kA},
                    {None, TouchPhase::Stationary, kA},
                    {[](TouchDetector& t) { t.PointerMove(kB); }, TouchPhase::Moved, kB},
                    {[](TouchDetector& t) { t.PointerUp(kB); }, TouchPhase::Ended, kB},
                    {None, std::nullopt, {}}}},
            // Down and up between two frames must still be seen as a tap.
            Script{"TapWithinOneFrame",
                   {{[](TouchDetector& t) {
                         t.PointerDown(kA);
                         // The release is held back a frame: the first frame shows Began, the
                         // second Ended and the third nothing.
                         t.PointerUp(kA);
                     },
                     TouchPhase::Began, kA},
                    {None, TouchPhase::Ended, kA},
                    {None, std::nullopt, {}}}},
            Script{"MovesWithinAFrameKeepTheLast",
                   {{[](TouchDetector& t) { t.PointerDown(kA); }, TouchPhase::Began, kA},
                    {[](TouchDetector& t) {
                         t.PointerMove(kB);
                         // The pointer is back where the last frame saw it, yet the phase is
                         // Moved: a move event counts even when the net distance is zero.
                         t.PointerMove(kA);
                     },
                     TouchPhase::Moved, kA}}},
            Script{"CancelEndsTheTouch",
                   {{[](TouchDetector& t) { t.PointerDown(kA); }, TouchPhase::Began, kA},
                    {[](TouchDetector& t) { t.PointerCancel(); }, TouchPhase::Cancelled, kA},
                    {None, std::nullopt, {}}}},
            Script{"StrayMovesAndReleasesAreIgnored",
                   {{[](TouchDetector& t) {
                         // Neither event has a press before it, so no touch starts, and the press
                         // in the next frame begins normally with no leftover release.
                         t.PointerMove(kA);
                         t.PointerUp(kA);
                     },
                     std::nullopt,
                     {}},
                    {[](TouchDetector& t) { t.PointerDown(kB); }, TouchPhase::Began, kB}}},
            Script{"SecondFingerIsIgnored",
                   {{[](TouchDetector& t) { t.PointerDown(kA); }, TouchPhase::Began, kA},
                    {[](TouchDetector& t) { t.PointerDown(kB); }, TouchPhase::Stationary, kA}}}};
}

INSTANTIATE_TEST_SUITE_P(Touch, TouchDetectorScripts, testing::ValuesIn(Scripts()), CaseName());

TEST(TouchDetector, TouchClaimedByUiNeverReachesTheWorld) {
    TouchDetector input;
    input.PointerDown(kA);
    input.BeginFrame();
    // The claim comes after BeginFrame, once the touch exists. It hides the touch from
    // TouchInProgress, while Active still tells that a finger is down.
    input.ClaimForUi();
    EXPECT_FALSE(input.TouchInProgress());
    EXPECT_TRUE(input.Active());
    input.PointerUp(kA);
    input.BeginFrame();
    EXPECT_FALSE(input.TouchInProgress());
    // The interface can still read how its touch ended, although the world sees none.
    EXPECT_EQ(input.CurrentTouch().phase, TouchPhase::Ended);

    // The claim ends with its touch.
    input.BeginFrame();
    // The empty frame just before lets the ended touch go, so this press starts a new, unclaimed
    // one.
    input.PointerDown(kB);
    input.BeginFrame();
    EXPECT_TRUE(input.TouchInProgress());
}

TEST(TouchDetector, StartPositionStaysWhereTheTouchBegan) {
    TouchDetector input;
    input.PointerDown(kA);
    input.BeginFrame();
    input.PointerMove(kB);
    input.BeginFrame();
    EXPECT_EQ(input.CurrentTouch().startPosition, kA);
    EXPECT_EQ(input.CurrentTouch().position, kB);
}

TEST(TouchDetector, RelayTakesScriptedInputAndQueueBringsItBack) {
    TouchDetector input;
    std::vector<std::pair<TouchDetector::EventKind, engine::Vector2>> relayed;
    input.SetRelay(
        [&](TouchDetector::EventKind kind, engine::Vector2 at) { relayed.emplace_back(kind, at); });
    input.PointerDown(kA);
    input.PointerMove(kB);
    input.PointerUp(kB);
    input.BeginFrame();
    EXPECT_FALSE(input.Active()) << "relayed input never reaches the frame directly";
    using Kind = TouchDetector::EventKind;
    // The relay gets the events in call order with their positions unchanged, which is what lets
    // them be queued again below.
    const std::vector<std::pair<Kind, engine::Vector2>> expected{
        {Kind::Down, kA}, {Kind::Move, kB}, {Kind::Up, kB}};
    EXPECT_EQ(relayed, expected);

    // What the platform reports is queued as always, relay or not.
    for (const auto& [kind, at] : relayed) input.Queue(kind, at);
    // The three queued events take two frames: Began, then Ended at kB. The move gets no Moved
    // frame of its own.
    input.BeginFrame();
    EXPECT_EQ(input.CurrentTouch().phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.CurrentTouch().phase, TouchPhase::Ended);
    EXPECT_EQ(input.CurrentTouch().position, kB);
}

// A tap a key caused is played like any other, but a recording of the inputs never holds it: the
// key it came from is recorded, and replaying that taps again.
TEST(TouchDetector, DerivedTapIsPlayedButNeitherObservedNorRelayed) {
    TouchDetector input;
    int observed = 0;
    int relayed = 0;
    input.SetObserver(
        [&](TouchDetector::EventKind, engine::Vector2, engine::PointerKind) { ++observed; });
    input.SetRelay([&](TouchDetector::EventKind, engine::Vector2) { ++relayed; });
    input.DerivedTap(kA, engine::PointerKind::Mouse);
    input.BeginFrame();
    ASSERT_TRUE(input.Active());
    EXPECT_EQ(input.CurrentTouch().phase, TouchPhase::Began);
    EXPECT_EQ(input.CurrentTouch().pointer, engine::PointerKind::Mouse);
    input.BeginFrame();
    EXPECT_EQ(input.CurrentTouch().phase, TouchPhase::Ended);
    EXPECT_EQ(input.CurrentTouch().position, kA);
    // Counted after both frames of the tap, so a report made late, at the release, would be caught
    // too.
    EXPECT_EQ(observed, 0);
    EXPECT_EQ(relayed, 0);

    // No BeginFrame follows: the observer hears of an event as it is queued, not when a frame
    // takes it up.
    input.Queue(TouchDetector::EventKind::Down, kB);
    EXPECT_EQ(observed, 1) << "what the platform reports is still seen";
}

}  // namespace
