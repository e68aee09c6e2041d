/*
 * Plays scripted touches through a HeadlessRunner and compares what the input reports in each
 * frame with a table. A frame callback collects one Seen per frame, so a case lists the frames of
 * its script plus the one that follows it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessRunner.h"
#include "engine/backends/headless/TouchScript.h"
#include "tests/CaseName.h"

namespace {

using engine::HeadlessRunner;
using engine::TouchPhase;
using engine::TouchScript;
using engine::Vector2;

// What the world sees in one frame: nothing, or a touch in a phase at a place.
struct Seen {
    std::optional<TouchPhase> phase;
    Vector2 position{0.0f};

    // Compares the position as well, so a frame without a touch must leave it at zero to equal
    // kNone.
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Lets a failed comparison print readable frames; the phase appears as its enum number.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    if (!seen.phase) return out << "none";
    return out << static_cast<int>(*seen.phase) << " at (" << seen.position.x << ", "
               << seen.position.y << ")";
}

struct ScriptCase {
    std::string name;
    TouchScript script;
    // One entry more than the script has frames: a Tap takes two frames and lists three entries.
    std::vector<Seen> frames;
};

class TouchScripts : public testing::TestWithParam<ScriptCase> {};

TEST_P(TouchScripts, PlayFrameByFrame) {
    HeadlessRunner runner;
    std::vector<Seen> seen;
    // Must be set before Play, or the frames of the script would go by unrecorded.
    runner.SetFrameCallback([&](engine::Application& app) {
        const engine::TouchDetector& input = app.Input();
        if (!input.TouchInProgress()) {
            seen.push_back({});
        } else {
            seen.push_back({input.CurrentTouch().phase, input.CurrentTouch().position});
        }
    });
    EXPECT_EQ(GetParam().script.FrameCount(), static_cast<int>(GetParam().frames.size()) - 1);
    runner.Play(GetParam().script);
    runner.RunFrames(1);  // the frame after the script: the touch is over, or still down
    EXPECT_EQ(seen, GetParam().frames);
}

const Vector2 kA{0.0f, 0.0f};
const Vector2 kB{30.0f, 60.0f};
const Seen kNone{};

// Press and Release each take a frame of their own, and a drag adds one frame per step. Drag(kA,
// kB, 3) moves by a third of (30, 60) each time, through (10, 20) and (20, 40) to kB, then ends at
// kB: 1 + 3 + 1 = 5 script frames. A frame in which a held touch does not move reads as
// Stationary, and so does the frame after a script that never releases.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchScripts,
    testing::Values(
        ScriptCase{"Tap",
                   TouchScript().Tap(kB),
                   {{TouchPhase::Began, kB}, {TouchPhase::Ended, kB}, kNone}},
        ScriptCase{"DragInEvenSteps",
                   TouchScript().Drag(kA, kB, 3),
                   {{TouchPhase::Began, kA},
                    {TouchPhase::Moved, {10, 20}},
                    {TouchPhase::Moved, {20, 40}},
                    {TouchPhase::Moved, kB},
                    {TouchPhase::Ended, kB},
                    kNone}},
        ScriptCase{"WaitThenTap",
                   TouchScript().Wait(2).Tap(kA),
                   {kNone, kNone, {TouchPhase::Began, kA}, {TouchPhase::Ended, kA}, kNone}},
        ScriptCase{"HoldStillMidDrag",
                   TouchScript().Press(kA).MoveTo(kB, 1).Wait(1).Release(),
                   {{TouchPhase::Began, kA},
                    {TouchPhase::Moved, kB},
                    {TouchPhase::Stationary, kB},
                    {TouchPhase::Ended, kB},
                    kNone}},
        ScriptCase{
            "UnreleasedTouchStaysDown",
            TouchScript().Press(kA).MoveTo(kB, 1),
            {{TouchPhase::Began, kA}, {TouchPhase::Moved, kB}, {TouchPhase::Stationary, kB}}},
        ScriptCase{"TapsInARowAreSeparateTouches",
                   TouchScript().Tap(kA).Tap(kB),
                   {{TouchPhase::Began, kA},
                    {TouchPhase::Ended, kA},
                    {TouchPhase::Began, kB},
                    {TouchPhase::Ended, kB},
                    kNone}}),
    CaseName());

}  // namespace
