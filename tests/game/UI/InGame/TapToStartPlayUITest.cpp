#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/InGame/Levels/LevelLoadingPhase.h"
#include "game/Scene/Screens/StartPromptScreen.h"
#include "game/UI/InGame/TapToStartPlayUI.h"
#include "tests/game/InGame/Items/ItemsTestScene.h"
#include "tests/game/UI/Common/ScreenFixture.h"

namespace game {
namespace {

// The start prompt on show over a level loading phase whose room is not ready yet.
struct TapToStartPlayUITest : ::testing::Test {
    engine::Application app;
    ScreenFixture screen{app};
    LevelLoadingPhase& phase{
        app.GetScene().CreateGameObject("Phases").AddComponent<LevelLoadingPhase>()};
    StartPromptScreen prompt{BuildStartPromptScreen(screen.Canvas(), screen.kit)};
    std::shared_ptr<const LevelData> level{items_test::MakeLevel({}, {})};

    TapToStartPlayUITest() {
        app.GetScene().CreateGameObject("Sun").SetTag("DirectionLight");
        prompt.view->Show(false);
        app.Step(ScreenFixture::kFrame);
    }
    // The room has appeared and the light has turned: the phase may now be ended by a tap. Its
    // own end flag is cleared, so that only the prompt can raise it again.
    void RoomReady() {
        phase.OnRoomAppears(*level);
        screen.Run(2.0f);
        ASSERT_TRUE(phase.CanCompletePhase());
        phase.EndPhase();
    }
    void TapAnywhere() { screen.Tap({100.0f, 700.0f}); }
};

TEST_F(TapToStartPlayUITest, ATapBeforeTheRoomIsReadyIsIgnoredAndDoesNotUseThePromptUp) {
    TapAnywhere();
    EXPECT_FALSE(phase.PhaseEnded());
    EXPECT_TRUE(prompt.prompt->WaitToStart());
    RoomReady();
    TapAnywhere();
    EXPECT_TRUE(phase.PhaseEnded());
    EXPECT_FALSE(prompt.prompt->WaitToStart());
}

TEST_F(TapToStartPlayUITest, OfTwoTapsOnlyTheFirstReachesThePhase) {
    RoomReady();
    TapAnywhere();
    ASSERT_TRUE(phase.PhaseEnded());
    phase.EndPhase();
    TapAnywhere();
    EXPECT_FALSE(phase.PhaseEnded());
}

TEST_F(TapToStartPlayUITest, TheTextPulsesWhileShownAndHidingRestsItAndReArmsThePrompt) {
    engine::Transform& caption = prompt.caption->transform();
    screen.Run(1.0f);
    EXPECT_NEAR(caption.LocalScale().x, 1.1f, 0.02f) << "grown after one second";
    screen.Run(1.0f);
    EXPECT_NEAR(caption.LocalScale().x, 1.0f, 0.02f) << "back after two";
    screen.Run(0.5f);
    EXPECT_GT(caption.LocalScale().x, 1.01f) << "and on again";

    RoomReady();
    TapAnywhere();
    ASSERT_FALSE(prompt.prompt->WaitToStart());
    prompt.view->Hide();
    screen.Run(0.5f);
    EXPECT_EQ(caption.LocalScale(), engine::Vector3(1.0f));
    EXPECT_TRUE(prompt.prompt->WaitToStart());

    phase.EndPhase();
    prompt.view->Show(false);
    TapAnywhere();
    EXPECT_TRUE(phase.PhaseEnded()) << "the next showing takes one tap again";
}

}  // namespace
}  // namespace game
