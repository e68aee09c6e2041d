/*
 * Drives a decorate phase through the event bus and checks how it answers: which drag hint is
 * showing and whether the phase has ended. The fixture wires two hints of one tutorial screen into
 * the phase; each test sets TutorialCompleted before StartPhase and then sends placement or
 * completion events. Handlers act within Execute, so the checks follow with no frame in between.
 * EndPhase is where the phase must stop listening, and the restart test counts handlers to hold it
 * to that.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Levels/DecoratePhase.h"
#include "game/InGame/Levels/LevelManager.h"
#include "game/Player/PlayerData.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/TutorialScreen.h"
#include "game/Tutorials/TutorialFourthStage.h"
#include "game/Tutorials/TutorialThirdStage.h"
#include "tests/game/InGame/Items/ItemsTestScene.h"

namespace game {
namespace {

using items_test::MakeItem;
using items_test::MakeLevel;

// A two-item level on the bare test room, with the drag hints on a screen canvas.
struct DecoratePhaseTest : ::testing::Test {
    // The members are built in this order and depend on it: canvas needs the scene in world, and
    // hints needs the canvas transform.
    items_test::ItemsScene world;
    engine::EventBus& events{world.app.Events()};
    engine::GameObject& canvas{MakeCanvas()};
    TutorialScreen hints{BuildTutorialScreen(canvas.transform(), ScreenKit{})};
    DecoratePhase& phase{world.scene.CreateGameObject("Phases").AddComponent<DecoratePhase>()};
    std::shared_ptr<const LevelData> level{
        MakeLevel({{MakeItem("Chair", {1, 1, 1}, CanPlaceOptions::Floor), "Plain", {}},
                   {MakeItem("Lamp", {1, 1, 1}, CanPlaceOptions::Floor), "Plain", {}}},
                  {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}})};

    DecoratePhaseTest() {
        phase.SetTutorialThirdStage(hints.third);
        phase.SetTutorialFourthStage(hints.fourth);
    }
    // Runs while the members are still being initialised, so it may use only world, which is
    // declared first.
    engine::GameObject& MakeCanvas() {
        engine::GameObject& made = world.scene.CreateGameObject("Canvas");
        made.AddComponent<engine::Canvas>();
        return made;
    }
    // The id is 0 each time: the hints move on with the number of placements, even when the same
    // item is reported again.
    void Placed() { events.Execute(ItemEvents::ItemPlacedEvent, 0); }
    // The phase as the level restart and the next level see it.
    void Restart() {
        // StartPhase loads the level into LevelManager, so the old one is unloaded before the
        // phase starts again.
        phase.EndPhase();
        LevelManager::instance()->Unload();
        phase.StartPhase(level);
    }
};

TEST_F(DecoratePhaseTest, TutorialHintMovesFromDragToTurnAndThenGoes) {
    PlayerData::Instance().TutorialCompleted = false;
    phase.StartPhase(level);
    EXPECT_EQ(LevelManager::instance()->LoadedLevel(), level);
    EXPECT_TRUE(hints.third->Started());
    Placed();
    EXPECT_FALSE(hints.third->Started());
    EXPECT_TRUE(hints.fourth->Started());
    Placed();
    EXPECT_FALSE(hints.fourth->Started());
    // A third placement finds no hint left to move on and must not bring one back.
    Placed();
    EXPECT_FALSE(hints.third->Started());
    EXPECT_FALSE(hints.fourth->Started());
}

TEST_F(DecoratePhaseTest, NoHintOnceTheTutorialIsDone) {
    PlayerData::Instance().TutorialCompleted = true;
    phase.StartPhase(level);
    Placed();
    EXPECT_FALSE(hints.third->Started());
    EXPECT_FALSE(hints.fourth->Started());
}

TEST_F(DecoratePhaseTest, LevelCompletionEndsThePhaseAndEndPhaseLetsGo) {
    PlayerData::Instance().TutorialCompleted = false;
    phase.StartPhase(level);
    events.Execute(LevelEvents::OnLevelCompleted);
    EXPECT_TRUE(phase.PhaseEnded());
    phase.EndPhase();
    EXPECT_FALSE(phase.PhaseEnded());
    EXPECT_FALSE(hints.third->Started()) << "a showing hint is stopped";
    events.Execute(LevelEvents::OnLevelCompleted);
    EXPECT_FALSE(phase.PhaseEnded()) << "no longer listening";
}

TEST_F(DecoratePhaseTest, RestartedPhaseListensExactlyOnce) {
    PlayerData::Instance().TutorialCompleted = false;
    phase.StartPhase(level);
    Restart();
    EXPECT_EQ(events.HandlerCount(LevelEvents::OnLevelCompleted), 1);
    // Registered twice, one placement would move the hint on and take it away at once.
    Placed();
    EXPECT_TRUE(hints.fourth->Started());
}

}  // namespace
}  // namespace game
