/*
 * Tests the room upgrade screen in two parts: the level-to-cost rule as a plain function, then the
 * built screen driven by simulated touches. The screen and the tests share the one MetaHouseData
 * instance, so upgrades made directly on the data must reach the labels without another ShowUI
 * call. Opening and closing are observed through the navigation graph's current node, and the last
 * test watches whether the UI claims a touch.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/InGame/Meta/MetaHouseData.h"
#include "game/Scene/Screens/RoomUpgradeScreen.h"
#include "game/UI/Meta/RoomUpgrade.h"
#include "tests/game/UI/Common/ScreenFixture.h"

namespace game {
namespace {

TEST(RoomUpgradeCost, ALevelTimesAThousandUpToFiveAndAMillionOtherwise) {
    struct Case {
        int level;
        int cost;
    };
    // Both edges of the priced range are covered: 5 costs 5 * 1000 = 5000, while its neighbour 6
    // jumps to the flat million, as do 0 and negative levels.
    for (const Case c :
         {Case{-3, 1000000}, Case{0, 1000000}, Case{1, 1000}, Case{2, 2000}, Case{3, 3000},
          Case{4, 4000}, Case{5, 5000}, Case{6, 1000000}, Case{250, 1000000}}) {
        EXPECT_EQ(RoomUpgrade::GetCostByLevel(c.level), c.cost) << "level " << c.level;
    }
}

// The upgrade screen alone, over two rooms of the house's data, with its graph made after it.
struct RoomUpgradeTest : testing::Test {
    engine::Application app;
    ScreenFixture screen{app};
    // Members are built in declaration order, so the canvas and kit taken from screen already
    // exist here.
    RoomUpgradeScreen upgrade = BuildRoomUpgradeScreen(screen.Canvas(), screen.kit);
    engine::NavigationGraph* graph{nullptr};

    void SetUp() override {
        MetaHouseData::Instance().AddNewRoom();
        MetaHouseData::Instance().AddNewRoom();
        auto& graphObject = app.GetScene().CreateGameObject("MetaGraph");
        graph = &graphObject.AddComponent<engine::NavigationGraph>();
        graph->SetGraphName("MetaGraph");
        graph->AddNode("MetaHouse", {});
        graph->AddNode("MetaRoomUpgrade", {upgrade.view});
        screen.Run(0.1f);
    }
};

TEST_F(RoomUpgradeTest, AScreenBuiltBeforeItsGraphStillMovesIt) {
    EXPECT_EQ(graph->CurrentNode(), "MetaHouse");
    upgrade.roomUpgrade->ShowUI(1);
    screen.Run(0.5f);
    EXPECT_EQ(graph->CurrentNode(), "MetaRoomUpgrade");
    EXPECT_EQ(upgrade.view->GetState(), engine::View::State::Visible);
    screen.Tap(*upgrade.closeButton);
    EXPECT_FALSE(upgrade.roomUpgrade->Shown());
    EXPECT_EQ(graph->CurrentNode(), "MetaHouse");
}

TEST_F(RoomUpgradeTest, AnotherRoomsUpgradeLeavesTheShownRoomsLabels) {
    upgrade.roomUpgrade->ShowUI(1);
    // Room 1 is on display, so two upgrades of room 0 must not show; a screen that ignored the
    // room index would redraw here. Upgrading room 1 then moves it from level 1 to 2, and the cost
    // to 2 * 1000.
    MetaHouseData::Instance().UpgradeRoom(0);
    MetaHouseData::Instance().UpgradeRoom(0);
    EXPECT_EQ(upgrade.levelText->GetText(), "LEVEL 1");
    EXPECT_EQ(upgrade.costText->GetText(), "1000");
    MetaHouseData::Instance().UpgradeRoom(1);
    EXPECT_EQ(upgrade.levelText->GetText(), "LEVEL 2");
    EXPECT_EQ(upgrade.costText->GetText(), "2000");
}

TEST_F(RoomUpgradeTest, AHiddenScreenLetsTouchesThroughAndItsPanelTakesThemWhenShown) {
    const engine::Vector2 onPanel = screen.CentreOf(*upgrade.panel);
    app.Input().PointerDown(onPanel);
    app.Step(ScreenFixture::kFrame);
    EXPECT_FALSE(app.Input().ClaimedByUi());
    // Lifting the pointer ends this touch, so the press after ShowUI counts as a new one.
    app.Input().PointerUp(onPanel);
    screen.Run(0.1f);

    upgrade.roomUpgrade->ShowUI(0);
    app.Input().PointerDown(onPanel);
    app.Step(ScreenFixture::kFrame);
    EXPECT_TRUE(app.Input().ClaimedByUi());
    app.Input().PointerUp(onPanel);
    screen.Run(0.1f);

    // Keeps the panel's x and changes only the height, so a miss here is down to the panel's
    // vertical extent.
    const engine::Vector2 above = {onPanel.x, 900.0f};
    app.Input().PointerDown(above);
    app.Step(ScreenFixture::kFrame);
    EXPECT_FALSE(app.Input().ClaimedByUi()) << "the close-up room above the panel stays in reach";
}

}  // namespace
}  // namespace game
