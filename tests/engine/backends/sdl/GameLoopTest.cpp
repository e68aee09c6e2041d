#include "engine/backends/sdl/GameLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backends/sdl/GlWindow.h"
#include "engine/core/Application.h"
#include "engine/platform/Clipboard.h"

namespace engine {
namespace {

bool Hidden(const GlWindow& window) {
    return (SDL_GetWindowFlags(window.Window()) & SDL_WINDOW_HIDDEN) != 0;
}

// A start that fails after its window opened must leave nothing on the screen.
TEST(GlWindow, OpenedHiddenStaysOutOfSightUntilShown) {
    setenv("LP_NUM_THREADS", "2", 0);
    const std::unique_ptr<GlWindow> window = GlWindow::Create(
        {.width = 64, .height = 64, .title = "test", .offscreen = true, .hidden = true});
    ASSERT_NE(window, nullptr) << "no offscreen GL ES 3 context";
    EXPECT_TRUE(Hidden(*window));
    window->Show();
    EXPECT_FALSE(Hidden(*window));
}

// The loop opens before there is anything to draw, and what can wait for the first frame runs
// right after it, once.
TEST(GameLoop, RunsTheWorkAfterTheFirstFrameOnceAfterThatFrame) {
    setenv("LP_NUM_THREADS", "2", 0);
    GameLoop::Options options;
    options.headless = true;
    options.frames = 3;
    options.windowSize = {64, 64};
    int calls = 0;
    std::uint64_t framesBefore = 0;
    Application* running = nullptr;
    options.afterFirstFrame = [&] {
        ++calls;
        framesBefore = running->GetTime().FrameCount();
    };
    const std::unique_ptr<GameLoop> loop = GameLoop::Open(options);
    ASSERT_NE(loop, nullptr) << "no offscreen GL ES 3 context";

    Application app;  // made after the window, as a start that loads meanwhile does
    running = &app;
    EXPECT_EQ(loop->Run(app), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(framesBefore, 1u);
    EXPECT_EQ(app.GetTime().FrameCount(), 3u);
}

// While it runs, the loop lends the application the window's clipboard, and takes it back after.
TEST(GameLoop, LendsTheClipboardWhileItRuns) {
    setenv("LP_NUM_THREADS", "2", 0);
    GameLoop::Options options;
    options.headless = true;
    options.windowSize = {64, 64};
    std::string copiedThere;
    bool copied = false;
    options.step = [&](Application&) {
        Clipboard* clipboard = Clipboard::Shared();
        if (clipboard == nullptr) return false;
        copied = clipboard->Copy("1AbC-_xyz");
        char* text = SDL_GetClipboardText();
        copiedThere = text;
        SDL_free(text);
        return false;
    };
    const std::unique_ptr<GameLoop> loop = GameLoop::Open(options);
    ASSERT_NE(loop, nullptr) << "no offscreen GL ES 3 context";
    Application app;
    EXPECT_EQ(Clipboard::Shared(), nullptr);
    EXPECT_EQ(loop->Run(app), 0);
    EXPECT_TRUE(copied);
    EXPECT_EQ(copiedThere, "1AbC-_xyz");
    EXPECT_EQ(Clipboard::Shared(), nullptr);
}

}  // namespace
}  // namespace engine
