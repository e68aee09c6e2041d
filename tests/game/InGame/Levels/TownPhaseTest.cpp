/*
 * Tests the town view from the start of a level until its house has been tapped away. The fixture
 * wires TownPhase to the other phase components, a screen and the scene objects it switches, and
 * StartLevel sets it going through GameManager. The tests then move time on with world.Run or
 * single frames and read the result from the scene and the phase machine. PlayerData,
 * RenderSettings and ComfortSettings are reached through static accessors and not through the
 * fixture, so the test that changes the comfort settings puts them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/InGame/ChoiceRoomSetPhase.h"
#include "game/InGame/GameManager.h"
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"
#include "game/InGame/Levels/DecoratePhase.h"
#include "game/InGame/Levels/LevelCompletePhase.h"
#include "game/InGame/Levels/LevelLoadingPhase.h"
#include "game/InGame/Levels/TownPhase.h"
#include "game/InGame/PhaseManager.h"
#include "game/Player/ComfortSettings.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/TownScreen.h"
#include "game/UI/InGame/HousePreviewTapHandler.h"
#include "tests/game/InGame/Levels/PhaseTestScene.h"

namespace game {
namespace {

using phase_test::Content;

// A house that is a bare object: what is tested is where it goes and when it goes.
engine::GameObject& BareHouse(engine::Scene& scene) {
    return scene.CreateGameObject("House");
}

// The phase object of the game (phase machine, the six phases, the game manager) with the town
// view's screen, camera, backdrops and house parent.
struct TownPhaseTest : ::testing::Test {
    // Stays the first member: the ones below are built from its scene and canvas, and members are
    // initialised in order of declaration.
    phase_test::PhaseTestScene world;
    engine::Scene& scene{world.scene};
    engine::GameObject& phases{scene.CreateGameObject("Phases")};
    engine::SpriteRenderer& houseBackground{
        scene.CreateGameObject("HouseBackground").AddComponent<engine::SpriteRenderer>()};
    engine::VirtualCamera& townCamera{
        scene.CreateGameObject("TownCamera").AddComponent<engine::VirtualCamera>()};
    engine::GameObject& houseParent{scene.CreateGameObject("HouseParent")};
    TownScreen screen{BuildTownScreen(world.canvas.transform(), ScreenKit{})};
    TownPhase* town{nullptr};
    GameManager* gameManager{nullptr};

    TownPhaseTest() {
        // The object stays inactive while its components are added and wired, and is switched on
        // only after the last setter, so no phase runs half set up.
        phases.SetActive(false);
        phases.AddComponent<PhaseManager>();
        town = &phases.AddComponent<TownPhase>();
        auto& loading = phases.AddComponent<LevelLoadingPhase>();
        loading.SetLookLibrary(world.looks);
        loading.SetDesignsDatabase(Content().roomDesigns);
        phases.AddComponent<ChoosingRoomDesignPhase>();
        phases.AddComponent<ChoiceRoomSetPhase>();
        phases.AddComponent<DecoratePhase>();
        phases.AddComponent<LevelCompletePhase>();
        gameManager = &phases.AddComponent<GameManager>();
        gameManager->SetLevelList(Content().levelList);
        town->SetRoomBackground(&world.background);
        town->SetHouseBackground(&houseBackground);
        town->SetHousePreviewCamera(&townCamera);
        town->SetHousePreviewParent(&houseParent.transform());
        town->SetHousePreviewPrefabs({&BareHouse});
        town->SetLableLevel(screen.levelLabel);
        // Backdrop off and priority 0 are the resting state; the tests expect on and 10 during the
        // town phase, and these values again after it.
        houseBackground.gameObject().SetActive(false);
        townCamera.SetPriority(0);
        world.PutInNode("TownPhase", *screen.view);
        phases.SetActive(true);
        world.app.Step(phase_test::kFrame);
    }

    // The index must be set before StartNewLevel, which takes no level itself. Numbers count from
    // 1, and the frame stepped at the end lets the phase show its first state.
    void StartLevel(int levelNumber) {
        PlayerData::Instance().CurrentLevelIndex = levelNumber;
        gameManager->StartNewLevel();
        world.app.Step(phase_test::kFrame);
    }
};

TEST_F(TownPhaseTest, LabelNamesTheFirstLevelAndNumbersTheRest) {
    struct Case {
        int levelNumber;
        std::string label;
    };
    const std::string firstName = Content().levelList->Levels().front()->LevelName();
    // The three levels start one after another with no house chosen in between, so the label must
    // be rewritten at each start. The first level has a name instead of a number, which leaves the
    // others one behind: 7 gives "Level 6".
    for (const Case& c : {Case{1, firstName}, Case{2, "Level 1"}, Case{7, "Level 6"}}) {
        StartLevel(c.levelNumber);
        EXPECT_EQ(screen.levelLabel->GetText(), c.label) << "level number " << c.levelNumber;
    }
}

TEST_F(TownPhaseTest, HouseSlidesInAndTheTownLooksAreOn) {
    StartLevel(2);
    engine::GameObject* house = town->CurrentHouse();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->transform().Parent(), &houseParent.transform());
    EXPECT_GT(glm::length(house->transform().LocalPosition()), 1.0f) << "starts off to the side";
    world.Run(0.35f);
    EXPECT_NEAR(glm::length(house->transform().LocalPosition()), 0.0f, 1e-4f);
    EXPECT_TRUE(engine::RenderSettings::Current().fog);
    EXPECT_TRUE(houseBackground.gameObject().ActiveSelf());
    EXPECT_FALSE(world.background.gameObject().ActiveSelf());
    EXPECT_EQ(townCamera.Priority(), 10);
    EXPECT_EQ(world.graph.CurrentNode(), "TownPhase");
}

TEST_F(TownPhaseTest, TwoQuickTapsShrinkOnceAndTheLevelLoadsAfterTheShrink) {
    screen.tapHandler->SetOnClickSound("UIClick");
    StartLevel(2);
    world.Run(0.5f);  // the view fades in
    // A Ref turns false once its object is destroyed, which the check after the shrink relies on;
    // a raw pointer would dangle there.
    engine::Ref<engine::GameObject> house = town->CurrentHouse();
    world.app.Input().PointerDown({270.0f, 480.0f});
    world.app.Step(phase_test::kFrame);
    world.app.Input().PointerUp({270.0f, 480.0f});
    // The second press comes in the same frame as the first release, so no idle frame separates
    // the taps.
    world.app.Input().PointerDown({200.0f, 400.0f});
    world.app.Step(phase_test::kFrame);
    world.app.Input().PointerUp({200.0f, 400.0f});
    EXPECT_TRUE(town->HouseChoosen());
    EXPECT_EQ(world.Played("UIClick"), 1);
    // The two waits bracket the shrink: after 0.2 s the phase must still be Town, and 0.1 s later
    // the house and the phase must both be gone.
    world.Run(0.2f);
    EXPECT_FALSE(town->PhaseEnded());
    EXPECT_EQ(phases.GetComponent<PhaseManager>()->CurrentPhase(), Phase::Town);
    world.Run(0.1f);
    EXPECT_FALSE(house) << "the house is gone once it has shrunk";
    EXPECT_NE(phases.GetComponent<PhaseManager>()->CurrentPhase(), Phase::Town);
}

TEST_F(TownPhaseTest, EndPhaseRestoresTheRoomLooks) {
    StartLevel(2);
    world.Run(1.0f);
    // Shows that the camera hand has really turned; without this the check for a straight camera
    // at the end could pass with no reset at all.
    EXPECT_NE(world.cameraHand.transform().EulerAngles(), engine::Vector3(0.0f)) << "it sways";
    town->OnHouseChoose();
    world.Run(0.4f);
    EXPECT_FALSE(engine::RenderSettings::Current().fog);
    EXPECT_TRUE(world.background.gameObject().ActiveSelf());
    EXPECT_FALSE(houseBackground.gameObject().ActiveSelf());
    EXPECT_EQ(townCamera.Priority(), 0);
    EXPECT_FLOAT_EQ(world.light.GetComponent<engine::Light>()->Intensity(), 3.0f);
    const engine::Quaternion straight = world.cameraHand.transform().Rotation();
    // The dot product with the identity is the cosine of half the turn. Its absolute value is
    // taken because q and -q are the same rotation; 1e-5 leaves room for about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(straight, engine::Quaternion{1, 0, 0, 0})), 1.0f, 1e-5f);
}

TEST_F(TownPhaseTest, PromptPulsesOnlyWhileTheViewIsFullyVisible) {
    StartLevel(2);
    world.app.Step(phase_test::kFrame);
    ASSERT_EQ(screen.view->GetState(), engine::View::State::Showing);
    EXPECT_EQ(screen.prompt->transform().LocalScale(), engine::Vector3(1.0f));
    world.Run(0.3f);
    ASSERT_EQ(screen.view->GetState(), engine::View::State::Visible);
    world.Run(0.5f);
    // The size is compared with itself a second later, so the test needs no exact period or peak,
    // only growth followed by shrinking.
    const float grown = screen.prompt->transform().LocalScale().x;
    EXPECT_GT(grown, 1.01f);
    world.Run(1.0f);
    EXPECT_LT(screen.prompt->transform().LocalScale().x, grown) << "and back";
}

// With reduced motion the house stands in its place from the start, the prompt keeps still,
// and a tap takes the house away in the next frame without a shrink; the level still follows.
TEST_F(TownPhaseTest, ReducedMotionHouseNeitherSlidesNorShrinksAndThePromptKeepsStill) {
    // Set before the level starts, because the slide begins with it.
    ComfortSettings::Current().reduceMotion = true;
    StartLevel(2);
    engine::Ref<engine::GameObject> house = town->CurrentHouse();
    ASSERT_TRUE(house);
    world.app.Step(phase_test::kFrame);
    EXPECT_NEAR(glm::length(house->transform().LocalPosition()), 0.0f, 1e-4f) << "in place";
    // Checked in every frame, since a pulsing prompt could happen to be back at scale 1 in the
    // last one.
    for (int frame = 0; frame < 90; ++frame) {
        world.app.Step(phase_test::kFrame);
        EXPECT_EQ(screen.prompt->transform().LocalScale(), engine::Vector3(1.0f)) << frame;
    }
    town->OnHouseChoose();
    world.app.Step(phase_test::kFrame);
    world.app.Step(phase_test::kFrame);
    EXPECT_FALSE(house) << "gone without shrinking";
    EXPECT_NE(phases.GetComponent<PhaseManager>()->CurrentPhase(), Phase::Town);
    // The settings outlive the fixture, so the defaults go back for the tests that run next.
    ComfortSettings::Current() = {};
}

}  // namespace
}  // namespace game
