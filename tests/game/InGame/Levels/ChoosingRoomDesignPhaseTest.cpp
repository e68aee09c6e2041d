/*
 * Tests the phase in which the player picks a design and taps the room until it is painted. A
 * fixture wires the real phase to a design list, hints, rollers and a paint panel. Start first
 * runs the real loading phase, because the choosing phase works on the room that loading leaves in
 * the scene. The tests then act through panel selections and screen taps, move time on by stepping
 * frames, and read the outcome from the room, the tools, the sounds and the screen graph.
 * PlayerData is a shared singleton, so a test sets the remembered design before it calls Start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"
#include "game/InGame/Levels/LevelLoadingPhase.h"
#include "game/InGame/Rooms/FireplaceSpecialObject.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/DesignScreen.h"
#include "game/Scene/Screens/PaintTools.h"
#include "game/Scene/Screens/TutorialScreen.h"
#include "game/Sounds/SoundNames.h"
#include "game/Tutorials/TutorialFirstStage.h"
#include "game/Tutorials/TutorialSecondStage.h"
#include "game/UI/InGame/DesignPanel.h"
#include "game/UI/InGame/TapForPaintPanel.h"
#include "tests/game/InGame/Levels/PhaseTestScene.h"

namespace game {
namespace {

using phase_test::Content;
using phase_test::Level;

constexpr engine::Vector2 kRoomOnScreen{270.0f, 480.0f};

// The level's room loaded by the real loading phase, the design list, the hints, the paint
// props and a full-screen paint panel, as the game scene has them.
struct ChoosingRoomDesignPhaseTest : ::testing::Test {
    // Members are initialised in the order they are declared, and the helpers that build the paint
    // panel and the restart button already use world and scene, so these two must stay ahead of
    // them.
    phase_test::PhaseTestScene world;
    engine::Scene& scene{world.scene};
    DesignScreen designs{BuildDesignScreen(world.canvas.transform(), ScreenKit{})};
    TutorialScreen hints{BuildTutorialScreen(world.canvas.transform(), ScreenKit{})};
    TapForPaintPanel& paintPanel{MakePaintPanel()};
    PaintTools tools{BuildPaintTools(scene, world.looks->FurnitureMaterial())};
    engine::Button& restart{MakeRestartButton()};
    engine::GameObject& phases{scene.CreateGameObject("Phases")};
    LevelLoadingPhase& loading{phases.AddComponent<LevelLoadingPhase>()};
    ChoosingRoomDesignPhase& phase{phases.AddComponent<ChoosingRoomDesignPhase>()};

    ChoosingRoomDesignPhaseTest() {
        loading.SetDesignsDatabase(Content().roomDesigns);
        loading.SetBackgroundSpriteRenderer(&world.background);
        loading.SetLookLibrary(world.looks);
        phase.SetRestartButton(&restart);
        phase.SetFirstBackgroundSpriteRenderer(&world.background);
        // Both phases share one database, so the design on the room and the design on offer can be
        // compared by address.
        phase.SetDesignsDatabase(Content().roomDesigns);
        phase.SetDesignPanel(designs.panel);
        phase.SetDesignListParentGO(designs.listParent);
        phase.SetTapForPaintPanel(&paintPanel);
        phase.SetPaintSplatFx(tools.paintSplat, tools.wallsParts, tools.floorParts);
        phase.SetPaintRollers(tools.wallRoller, tools.floorRoller);
        phase.SetPaintRollerSplats(tools.wallRollerSplats, tools.floorRollerSplats);
        phase.SetTutorialStages(hints.first, hints.second);
        world.PutInNode("SelectRoomDesign", *designs.view);
        world.app.Step(phase_test::kFrame);
    }

    TapForPaintPanel& MakePaintPanel() {
        engine::GameObject& panel =
            scene.CreateGameObject("TapForPaint", &world.canvas.transform());
        engine::RectTransform& rect = engine::RectTransform::Of(panel);
        // Anchors in opposite corners with no extra size stretch the panel over the whole canvas,
        // so a tap on the room lands on it.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        // Alpha 0 keeps the panel from hiding the room behind it.
        panel.AddComponent<engine::UiImage>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        return panel.AddComponent<TapForPaintPanel>();
    }
    engine::Button& MakeRestartButton() {
        engine::GameObject& button = scene.CreateGameObject("Restart", &world.canvas.transform());
        // This is the place the button must come back to after the win screen has moved it.
        engine::RectTransform::Of(button).SetAnchoredPosition({-400.0f, 800.0f});
        return button.AddComponent<engine::Button>();
    }

    // Runs loading to its end and hands the same level to the choosing phase. Loading needs no tap
    // and is over well within 0.05 s. A failed ASSERT in here leaves only this helper, so the test
    // body would go on with a choosing phase that was never started.
    void Start(const char* levelId, bool debugLevels = false) {
        const auto level = Level(levelId);
        loading.StartPhase(level);
        world.Run(0.05f);
        ASSERT_TRUE(loading.PhaseEnded());
        loading.EndPhase();
        phase.StartPhase(level, debugLevels);
        world.app.Step(phase_test::kFrame);
    }
    // Call it only after Start, since the pointer found is dereferenced. The room is looked up
    // afresh each time because loading a level replaces it.
    [[nodiscard]] RoomDesignHandler& Room() const {
        return *scene.FindObjectOfType<RoomDesignHandler>();
    }
    [[nodiscard]] const RoomDesign& Design(const char* name) const {
        return *Content().roomDesigns->FindDesign(name);
    }
    // The index of a design in the panel: the database order without "Default".
    [[nodiscard]] static int PanelId(const char* name) {
        // The count rises only for designs that are passed over and are not "Default". With the
        // order Default, A, B, the index of A is 0 and that of B is 1. An unknown name fails the
        // test and gives -1.
        int id = 0;
        for (const RoomDesign& design : Content().roomDesigns->AllRoomDesigns()) {
            if (design.DesignName == name) return id;
            if (design.DesignName != "Default") ++id;
        }
        ADD_FAILURE() << name;
        return -1;
    }
    // The wait of 0.2 s outlasts the 0.1 s paint tween, so the values read afterwards have settled
    // and one tap's paint is done before the next tap.
    void PaintTap() {
        world.Tap(kRoomOnScreen);
        world.Run(0.2f);
    }
};

TEST_F(ChoosingRoomDesignPhaseTest, FirstLevelWaitsForADesignAndWalksTheHints) {
    // With no design remembered the phase has none to offer: NewDesign stays null, and the room
    // keeps the Default design that loading gave it.
    PlayerData::Instance().LastDesignName.clear();
    Start("level_01");
    EXPECT_EQ(Room().CurrentRoomDesign(), &Design("Default"));
    EXPECT_EQ(phase.NewDesign(), nullptr);
    EXPECT_TRUE(hints.first->Started());
    EXPECT_EQ(world.graph.CurrentNode(), "SelectRoomDesign");

    PaintTap();
    EXPECT_FLOAT_EQ(phase.WallsDissolveValue(), 0.0f) << "no design, no paint";
    EXPECT_EQ(world.Played(SoundNames::PaintSplat), 0);

    // Picking a design swaps the hints, the first going as the second comes, and from now on taps
    // paint.
    designs.panel->SelectPreview(PanelId("Boho01"));
    EXPECT_EQ(phase.NewDesign(), &Design("Boho01"));
    EXPECT_FALSE(hints.first->Started());
    EXPECT_TRUE(hints.second->Started());

    // The tapping hint stays while the room wants more taps, and goes with the last.
    PaintTap();
    EXPECT_TRUE(hints.second->Started());
    // An ordinary room takes three taps, so one tap paints a third of the walls.
    EXPECT_NEAR(phase.WallsDissolveValue(), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(world.Played(SoundNames::PaintSplat), 1);
    PaintTap();
    EXPECT_TRUE(hints.second->Started());
    PaintTap();
    EXPECT_FALSE(hints.second->Started());
}

TEST_F(ChoosingRoomDesignPhaseTest, LaterLevelOffersTheLastDesignIgnoringCase) {
    PlayerData::Instance().LastDesignName = "nORSE01";
    // With the tutorial completed the first hint must stay away, which is checked below.
    PlayerData::Instance().TutorialCompleted = true;
    Start("level_02");
    const RoomDesign& norse = Design("Norse01");
    EXPECT_EQ(phase.NewDesign(), &norse);
    // A remembered design is put on the room at once, before any tap; the taps then only reveal
    // it.
    EXPECT_EQ(Room().CurrentRoomDesign(), &norse);
    EXPECT_TRUE(tools.wallRollerSplats->IsPlaying());
    EXPECT_EQ(tools.wallRollerSplats->StartColor(), norse.WallRollerColor);
    EXPECT_EQ(tools.floorRollerSplats->StartColor(), norse.FloorRollerColor);
    // The paint colour sits in the third material of each roller, so the order of the materials
    // matters here.
    EXPECT_EQ(tools.wallRoller->Materials()[2]->GetColor(), norse.WallRollerColor);
    EXPECT_EQ(tools.floorRoller->Materials()[2]->GetColor(), norse.FloorRollerColor);
    EXPECT_FALSE(hints.first->Started());
    // The rollers move into place over time, so their heights are read only after 0.3 s.
    world.Run(0.3f);
    EXPECT_NEAR(tools.wallRoller->transform().LocalPosition().y, -0.11f, 1e-4f);
    EXPECT_NEAR(tools.floorRoller->transform().LocalPosition().y, -0.6f, 1e-4f);

    for (int tap = 0; tap < 3; ++tap) PaintTap();
    EXPECT_TRUE(phase.PhaseEnded());
    // The phase is already over here, yet the backdrop may still be changing, so its colour is
    // compared after a further wait.
    world.Run(0.3f);
    EXPECT_EQ(world.background.GetColor(), norse.BackgroundColor);
    EXPECT_NEAR(Room().DissolveValue(), 1.0f, 1e-5f);
}

TEST_F(ChoosingRoomDesignPhaseTest, ThreeQuickTapsEndWithTheFirstPaintTween) {
    PlayerData::Instance().LastDesignName = "Modern01";
    Start("level_02");
    // Short frames: the three taps take 0.06 s.
    engine::TouchDetector& input = world.app.Input();
    // Each tap takes two frames of 0.01 s, so the presses come at 0, 0.02 and 0.04 s and the loop
    // ends at 0.06 s.
    for (int tap = 0; tap < 3; ++tap) {
        input.PointerDown(kRoomOnScreen);
        world.app.Step(0.01f);
        input.PointerUp(kRoomOnScreen);
        world.app.Step(0.01f);
    }
    // The third tap closes the room to touches at once, while the end of the phase still waits for
    // the paint.
    EXPECT_FALSE(phase.CanTouch());
    EXPECT_FALSE(phase.PhaseEnded());
    // The clock now reads 0.09 s, and 0.11 s after the next step. A 0.1 s tween begun by the third
    // tap could not finish before 0.14 s, so an end by 0.11 s must come from the first one.
    world.app.Step(0.03f);
    EXPECT_FALSE(phase.PhaseEnded());
    world.app.Step(0.02f);
    EXPECT_TRUE(phase.PhaseEnded()) << "0.1 s after the first tap";
    world.Tap(kRoomOnScreen);
    EXPECT_NEAR(phase.WallsDissolveValue(), 1.0f, 1e-5f) << "a fourth tap is ignored";
    EXPECT_EQ(world.Played(SoundNames::PaintSplat), 3);
}

TEST_F(ChoosingRoomDesignPhaseTest, AnotherDesignAfterOneTapUnpaintsAndTwoMoreTapsEnd) {
    PlayerData::Instance().LastDesignName = "Modern01";
    Start("level_02");
    PaintTap();
    EXPECT_GT(Room().DissolveValue(), 0.0f);
    // A new design takes the paint off again but keeps the count of taps: one before the change
    // and two after it make the three that end the phase.
    designs.panel->SelectPreview(PanelId("Retro01"));
    world.Run(0.2f);
    EXPECT_EQ(Room().CurrentRoomDesign(), &Design("Retro01"));
    EXPECT_FLOAT_EQ(Room().DissolveValue(), 0.0f);
    PaintTap();
    EXPECT_FALSE(phase.PhaseEnded());
    PaintTap();
    EXPECT_TRUE(phase.PhaseEnded());
}

TEST_F(ChoosingRoomDesignPhaseTest, SpecialRoomFeedsItsFireAndEndsAfterItsTaps) {
    struct Case {
        bool debugLevels;
        std::vector<float> progress;
    };
    // An ordinary run takes three taps and a debug run two, so each tap adds 1/3 or 1/2 to the
    // fire. Both cases run in one scene, one after the other.
    for (const Case& c :
         {Case{false, {1.0f / 3.0f, 2.0f / 3.0f, 1.0f}}, Case{true, {0.5f, 1.0f}}}) {
        // A design is remembered on purpose: a special room must ignore it and show neither
        // rollers nor list.
        PlayerData::Instance().LastDesignName = "Modern01";
        Start("level_11", c.debugLevels);
        auto* fire = Room().gameObject().GetComponentInChildren<FireplaceSpecialObject>();
        ASSERT_NE(fire, nullptr);
        EXPECT_FALSE(tools.wallRoller->gameObject().ActiveSelf()) << "no rollers";
        EXPECT_EQ(world.graph.CurrentNode(), "TapSpecialRoom") << "no design list";
        EXPECT_FALSE(hints.first->Started()) << "no hint at a design list that is not there";
        // The backdrop has to settle before its colour is kept, or the fade alone would make the
        // comparison after the taps fail.
        world.Run(0.3f);  // the loading phase's fade
        const engine::Color backdrop = world.background.GetColor();
        for (const float expected : c.progress) {
            // Checked before each tap, so that an end even one tap early is caught.
            EXPECT_FALSE(phase.PhaseEnded());
            PaintTap();
            EXPECT_NEAR(fire->CurrentT(), expected, 1e-5f) << "debug " << c.debugLevels;
        }
        EXPECT_TRUE(phase.PhaseEnded()) << "debug " << c.debugLevels;
        EXPECT_FALSE(tools.paintSplat->IsPlaying()) << "no splat";
        EXPECT_EQ(world.background.GetColor(), backdrop);
        // Ends this case's phase before the next case loads a new room and starts it again.
        phase.EndPhase();
    }
}

TEST_F(ChoosingRoomDesignPhaseTest, BringsBackTheRestartButtonTheWinScreenTookAway) {
    engine::RectTransform& rect = engine::RectTransform::Of(restart.gameObject());
    // Puts the button where the win screen leaves it, lowered and switched off, so that both its
    // place and its visibility have to be restored.
    rect.SetAnchoredPosition({-400.0f, -250.0f});
    restart.gameObject().SetActive(false);
    Start("level_02");
    EXPECT_TRUE(restart.gameObject().ActiveSelf());
    EXPECT_EQ(rect.AnchoredPosition(), engine::Vector2(-400.0f, 800.0f));
}

TEST_F(ChoosingRoomDesignPhaseTest, RestartWhileChoosingSavesTheChosenDesign) {
    PlayerData::Instance().LastDesignName.clear();
    Start("level_01");
    designs.panel->SelectPreview(PanelId("Pastel01"));
    // Ends the phase before any tap, as a restart in the middle of choosing does.
    phase.EndPhase();
    EXPECT_FALSE(hints.second->Started());
    // The name is cleared in memory and then read back, so it can only come from the save that
    // EndPhase made.
    PlayerData::Instance().LastDesignName.clear();
    PlayerData::Instance().Read();
    EXPECT_EQ(PlayerData::Instance().LastDesignName, "Pastel01");
    // The rollers are not switched off at once, so they get 0.35 s to leave.
    world.Run(0.35f);
    EXPECT_FALSE(tools.wallRoller->gameObject().ActiveSelf()) << "rollers go away";
}

}  // namespace
}  // namespace game
