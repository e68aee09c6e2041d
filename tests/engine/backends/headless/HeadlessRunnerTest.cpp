/*
 * Runs an application frame by frame through a HeadlessRunner and reads the result back from the
 * application's own Time, random generator and frame callback. The runner owns a clock that the
 * tests can also push by hand, and both ways of moving it end up in the next frame's delta. Frames
 * are run by count or until a condition holds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/backends/headless/HeadlessRunner.h"

namespace {

using engine::Application;
using engine::HeadlessRunner;

HeadlessRunner::Options Every(float frameDelta) {
    HeadlessRunner::Options options;
    options.frameDelta = frameDelta;
    return options;
}

TEST(HeadlessRunner, EachFrameIsExactlyOneFrameDelta) {
    // A quarter is exact in binary, so six frames sum to exactly 1.5 and plain equality works.
    HeadlessRunner runner(Every(0.25f));
    runner.RunFrames(6);
    const engine::Time& time = runner.App().GetTime();
    EXPECT_EQ(time.FrameCount(), 6u);
    EXPECT_EQ(time.UnscaledDeltaTime(), 0.25f);
    EXPECT_EQ(time.UnscaledTimeExact(), 1.5);
}

TEST(HeadlessRunner, StallOnTheClockShowsInTheNextFrame) {
    HeadlessRunner runner(Every(0.25f));
    runner.RunFrames(1);
    runner.Clock().Advance(10.0);
    runner.RunFrames(1);
    // The stall adds to the ordinary step, 10 + 0.25, and the unscaled delta is not clamped.
    EXPECT_EQ(runner.App().GetTime().UnscaledDeltaTime(), 10.25f);
}

TEST(HeadlessRunner, RunUntilStopsAsSoonAsItHolds) {
    HeadlessRunner runner(Every(0.1f));
    const Application& app = runner.App();
    EXPECT_TRUE(runner.RunUntil([&] { return app.GetTime().FrameCount() == 3; }, 100));
    EXPECT_EQ(app.GetTime().FrameCount(), 3u);
    // Already true: no frame runs.
    EXPECT_TRUE(runner.RunUntil([] { return true; }, 100));
    EXPECT_EQ(app.GetTime().FrameCount(), 3u);
}

TEST(HeadlessRunner, RunUntilGivesUpAfterTheLimit) {
    HeadlessRunner runner;
    EXPECT_FALSE(runner.RunUntil([] { return false; }, 5));
    EXPECT_EQ(runner.App().GetTime().FrameCount(), 5u);
}

TEST(HeadlessRunner, FrameCallbackRunsAfterEachFrame) {
    HeadlessRunner runner;
    std::vector<std::uint64_t> frames;
    runner.SetFrameCallback(
        [&](Application& app) { frames.push_back(app.GetTime().FrameCount()); });
    runner.RunFrames(3);
    // An empty callback removes the old one, so the fourth frame adds nothing to the list.
    runner.SetFrameCallback({});
    runner.RunFrames(1);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST(HeadlessRunner, KeepsTheApplicationsOtherOptions) {
    HeadlessRunner::Options options;
    options.application.randomSeed = 42;
    HeadlessRunner runner(std::move(options));
    Application::Options plain;
    plain.randomSeed = 42;
    Application reference(std::move(plain));
    // Equal seeds give equal first draws only while the runner itself takes no number from the
    // generator.
    EXPECT_EQ(runner.App().GetRandom().Range(0, 1 << 30), reference.GetRandom().Range(0, 1 << 30));
}

}  // namespace
