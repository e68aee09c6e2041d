/*
 * Lets SimulationLoop step an application to its end, which comes either from a component calling
 * Quit or from the frame cap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/headless/SimulationLoop.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace {

using engine::Application;
using engine::SimulationLoop;

// Asks the application to quit in its given frame.
struct Quitter : engine::Component {
    explicit Quitter(unsigned frame) : quitFrame(frame) {}
    void Update() override {
        // The count already includes the running frame, so a quitFrame of 5 ends the loop after
        // exactly five frames.
        if (App().GetTime().FrameCount() == quitFrame) App().Quit();
    }
    unsigned quitFrame;
};

TEST(SimulationLoop, StepsOneSixtiethOfASecondAFrameUntilTheApplicationQuits) {
    Application app;
    app.GetScene().CreateGameObject("quitter").AddComponent<Quitter>(5u);
    std::vector<float> deltas;
    // Zero frames means no cap here. The callback also runs after the frame that quits, hence five
    // deltas and not four.
    SimulationLoop::Run(app, {.frames = 0, .afterFrame = [&](Application& stepped) {
                                  deltas.push_back(stepped.GetTime().UnscaledDeltaTime());
                              }});
    EXPECT_EQ(app.GetTime().FrameCount(), 5u);
    EXPECT_EQ(deltas, std::vector<float>(5, 1.0f / 60.0f));
}

TEST(SimulationLoop, StopsAtTheFrameCapWhenNothingQuits) {
    Application app;
    SimulationLoop::Run(app, {.frames = 7, .afterFrame = {}});
    EXPECT_EQ(app.GetTime().FrameCount(), 7u);
    EXPECT_FALSE(app.QuitRequested());
}

}  // namespace
