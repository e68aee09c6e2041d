/*
 * Drives the meta house by running frames and tapping the screen, then reads the outcome from the
 * room records, the room objects, the screens and the close-up camera. A tap on a room opens the
 * upgrade screen and brings the camera forward; taps on the upgrade button then move the level in
 * the record, the texts and the decorations together. Frames run before the first tap of a test,
 * and rooms are looked up only after that. A room's id is also its index in the records and its
 * slot in the row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/InGame/Meta/MetaHouseFixture.h"

namespace game::meta_test {
namespace {

using testing::ElementsAre;

// Compares Id and Level and ignores whatever else a record holds. With the empty description gMock
// words a failure from the matcher's name and its two arguments.
MATCHER_P2(Record, id, level, "") {
    return arg.Id == id && arg.Level == level;
}

// Positions come out of float arithmetic, so each axis may differ by 1e-4. The checks don't stop
// the test, so one failure still reports all three axes.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Slot 0 is kFirstRoom and each later slot subtracts one more kFloorWidth from x, so slot 3 lies
// at kFirstRoom.x - 3 * kFloorWidth with y and z unchanged.
Vector3 Slot(int index) {
    return kFirstRoom + Vector3{-kFloorWidth * static_cast<float>(index), 0, 0};
}

TEST_F(MetaHouseTest, ThreePredefinedRoomsStartAtLevelOneInARowEachInItsOwnDesign) {
    Run(0.1f);
    EXPECT_THAT(Records(), ElementsAre(Record(0, 1), Record(1, 1), Record(2, 1)));
    ASSERT_EQ(metaHouse->InstantiatedRooms().size(), 3u);
    struct Expected {
        const char* floor;
        const char* backWall;
    };
    // The third entry names a design the database lacks: the template's look stays.
    const Expected looks[] = {{"Blue_floor", "Blue_wall"},
                              {"Green_floor", "Green_wall"},
                              {"template_floor", "template_back"}};
    for (int id = 0; id < 3; ++id) {
        SCOPED_TRACE("room " + std::to_string(id));
        const MetaRoom& room = Room(id);
        EXPECT_EQ(room.Id(), id);
        ExpectNear(room.transform().Position(), Slot(id));
        EXPECT_EQ(room.transform().Parent(), &metaHouse->transform());
        // The order matters below: the floor's renderer comes first and the walls' second, so the
        // count is asserted before either is indexed.
        const auto renderers = room.gameObject().GetComponentsInChildren<engine::Renderer>();
        ASSERT_EQ(renderers.size(), 2u);
        EXPECT_EQ(renderers[0]->SharedMaterial()->Name(), looks[id].floor);
        ASSERT_EQ(renderers[1]->SharedMaterials().size(), 2u);
        EXPECT_EQ(renderers[1]->SharedMaterials()[0]->Name(), "template_left")
            << "only the back wall takes the design";
        EXPECT_EQ(renderers[1]->SharedMaterials()[1]->Name(), looks[id].backWall);
        ASSERT_NE(room.CurrentItems(), nullptr);
        EXPECT_EQ(room.CurrentItems()->transform().Parent(), &room.transform());
        ExpectNear(room.CurrentItems()->transform().LocalPosition(), Vector3(0.0f));
    }
    engine::Canvas* control = metaHouse->FirstFloorNewRoomUI();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->gameObject().ActiveSelf());
    // Rooms fill slots 0 to 2, so the control waits in slot 3, the first free one.
    ExpectNear(control->transform().Position(), Slot(3));
    EXPECT_EQ(control->WorldCamera(), mainCamera);
}

TEST_F(MetaHouseTest, TheAddRoomButtonAddsARoomWhereTheControlStoodAndMovesItOn) {
    Run(0.1f);
    // Kept as a copy, because the tap moves the control on and its old position could not be read
    // afterwards.
    const Vector3 controlWasAt = metaHouse->FirstFloorNewRoomUI()->transform().Position();
    screen->Tap(AddRoomButtonOnScreen());

    EXPECT_THAT(Records(), ElementsAre(Record(0, 1), Record(1, 1), Record(2, 1), Record(3, 1)));
    ASSERT_EQ(metaHouse->InstantiatedRooms().size(), 4u);
    EXPECT_EQ(Room(3).Id(), 3);
    ExpectNear(Room(3).transform().Position(), controlWasAt);
    ExpectNear(metaHouse->FirstFloorNewRoomUI()->transform().Position(), Slot(4));
    const auto renderers = Room(3).gameObject().GetComponentsInChildren<engine::Renderer>();
    EXPECT_EQ(renderers[0]->SharedMaterial()->Name(), "Blue_floor")
        << "an added room is built from the first entry";
    // The new room appears just where the finger came down, so this touch must count for the
    // button alone and not select the room as well.
    EXPECT_FALSE(upgrade.roomUpgrade->Shown()) << "the button's touch opened no room";

    // The button's screen point is asked for again because the control now stands in slot 4; the
    // second tap therefore puts room 4 there.
    screen->Tap(AddRoomButtonOnScreen());
    EXPECT_THAT(Records().back(), Record(4, 1));
    ExpectNear(Room(4).transform().Position(), Slot(4));
}

TEST_F(MetaHouseTest, TwoUpgradesRaiseTheLevelThePriceAndTheEventTwice) {
    Run(0.5f);
    TapRoom(1);
    ASSERT_TRUE(upgrade.roomUpgrade->Shown());
    EXPECT_EQ(upgrade.roomUpgrade->CurrentRoomId(), 1);
    EXPECT_EQ(graph->CurrentNode(), "MetaRoomUpgrade");
    EXPECT_EQ(upgrade.levelText->GetText(), "LEVEL 1");
    EXPECT_EQ(upgrade.costText->GetText(), "1000");
    Run(0.5f);

    screen->Tap(*upgrade.upgradeButton);
    EXPECT_EQ(upgrade.levelText->GetText(), "LEVEL 2");
    EXPECT_EQ(upgrade.costText->GetText(), "2000");
    screen->Tap(*upgrade.upgradeButton);
    EXPECT_EQ(upgrade.levelText->GetText(), "LEVEL 3");
    EXPECT_EQ(upgrade.costText->GetText(), "3000");

    // Two taps take room 1 from level 1 to 3, while its neighbours' records stay as they were.
    EXPECT_THAT(Records(), ElementsAre(Record(0, 1), Record(1, 3), Record(2, 1)));
    // Each pair is the room id and the level just reached, so the first upgrade reports 2, not the
    // level 1 it started from.
    EXPECT_THAT(log.raised, ElementsAre(std::pair{1, 2}, std::pair{1, 3}))
        << "raised after the level changed";
}

TEST_F(MetaHouseTest, PastLevelFiveThePriceReadsAMillionAndUpgradesGoOn) {
    Run(0.5f);
    TapRoom(0);
    Run(0.5f);
    // Five taps from level 1 end at level 6, the first level checked here with the flat price. The
    // next tap still raises the level to 7 and leaves the price text alone.
    for (int i = 0; i < 5; ++i) screen->Tap(*upgrade.upgradeButton);
    EXPECT_EQ(upgrade.levelText->GetText(), "LEVEL 6");
    EXPECT_EQ(upgrade.costText->GetText(), "1000000");
    screen->Tap(*upgrade.upgradeButton);
    EXPECT_EQ(Records()[0].Level, 7);
    EXPECT_EQ(upgrade.costText->GetText(), "1000000");
}

TEST_F(MetaHouseTest, DecorationsAppearByTheirLevelAndNoneDisappear) {
    Run(0.5f);
    // Row n - 1 lists what is visible at level n, in order. Level 3 unlocks nothing, so its row
    // repeats that of level 2.
    const std::vector<std::vector<std::string>> byLevel{{"Lamp"},
                                                        {"Lamp", "Rug", "Plant"},
                                                        {"Lamp", "Rug", "Plant"},
                                                        {"Lamp", "Rug", "Plant", "Painting"}};
    EXPECT_EQ(Shown(Room(2)), byLevel[0]);
    TapRoom(2);
    Run(0.5f);
    // Starts at 2 because level 1 was checked before the room was opened; each pass makes one
    // upgrade and so reaches exactly `level`.
    for (std::size_t level = 2; level <= byLevel.size(); ++level) {
        screen->Tap(*upgrade.upgradeButton);
        EXPECT_EQ(Shown(Room(2)), byLevel[level - 1]) << "level " << level;
    }
    EXPECT_EQ(Shown(Room(0)), byLevel[0]) << "the other rooms keep their level";
    EXPECT_EQ(Shown(Room(1)), byLevel[0]);
}

TEST_F(MetaHouseTest, TheCloseUpCameraGoesAboveTheRoomKeepingItsDepthAndBackOnClose) {
    Run(0.5f);
    TapRoom(2);
    EXPECT_EQ(roomCamera->Priority(), MetaHouse::kCloseUpPriority);
    const Vector3 room = Room(2).transform().Position();
    // Only x and y follow the room, y with the offset added; z stays at the camera's starting
    // depth.
    ExpectNear(roomCamera->transform().Position(),
               {room.x, room.y + MetaHouse::kDefaultCameraOffset, kRoomCameraStart.z});

    Run(0.5f);
    screen->Tap(*upgrade.closeButton);
    EXPECT_FALSE(upgrade.roomUpgrade->Shown());
    EXPECT_EQ(graph->CurrentNode(), "MetaHouse");
    // The screen and the graph must have changed as soon as the tap returns, but the camera's
    // priority is given a few more frames to drop.
    Run(0.1f);
    EXPECT_EQ(roomCamera->Priority(), 0);
}

TEST_F(MetaHouseTest, ARoomTappedWhileTheScreenIsOpenDoesNotTakeTheCamera) {
    Run(0.5f);
    TapRoom(0);
    const Vector3 closeUp = roomCamera->transform().Position();
    // The second tap lands on another room, yet the screen must keep room 0 and the camera must
    // not move, or the two would show different rooms.
    TapRoom(1);
    EXPECT_EQ(upgrade.roomUpgrade->CurrentRoomId(), 0);
    ExpectNear(roomCamera->transform().Position(), closeUp);
    EXPECT_EQ(roomCamera->Priority(), MetaHouse::kCloseUpPriority);
}

TEST_F(MetaHouseTest, ATouchTheInterfaceTakesSelectsNoRoomBehindIt) {
    Run(0.5f);
    // Room 0 stands right behind the back button.
    const Vector2 back = screen->CentreOf(*house.backButton);
    const engine::Ray ray = mainCamera->ScreenPointToRay(back);
    // Dividing the depth still to cover by the ray's z step gives the distance along the ray to
    // the room's plane. From z -10 with a z step of 1, a room at z 0 is reached at distance 10.
    const Vector3 behind =
        ray.GetPoint((Room(0).transform().Position().z - ray.origin.z) / ray.direction.z);
    // Lowering the room by 0.8 makes the ray pass above its origin, through its body instead of
    // along its base.
    Room(0).transform().SetPosition(behind - Vector3{0.0f, 0.8f, 0.0f});
    int backPresses = 0;
    house.backButton->AddOnClickListener([&] { ++backPresses; });

    screen->Tap(back);
    EXPECT_EQ(backPresses, 1);
    EXPECT_FALSE(upgrade.roomUpgrade->Shown());
    EXPECT_EQ(roomCamera->Priority(), 0);

    // Without the button in the way the same tap opens the room.
    house.view->Hide(false);
    // This second tap proves that the room really was in the ray's path, so the first result was
    // due to the button and not to a miss.
    screen->Tap(back);
    EXPECT_TRUE(upgrade.roomUpgrade->Shown());
    EXPECT_EQ(upgrade.roomUpgrade->CurrentRoomId(), 0);
}

TEST_F(MetaHouseTest, ATapThatMissesEveryRoomOpensNothing) {
    Run(0.5f);
    screen->Tap(Vector2{270.0f, 60.0f});  // the ground below the row
    EXPECT_FALSE(upgrade.roomUpgrade->Shown());
    EXPECT_EQ(roomCamera->Priority(), 0);
}

TEST_F(MetaHouseTest, AHouseKeptInactiveBuildsWhenFirstShownAndItsScreensFindTheirGraph) {
    // As the game keeps it: the house, its screens' canvas and the graph all off until opened.
    metaHouse->gameObject().SetActive(false);
    screen->Canvas().gameObject().SetActive(false);
    graph->gameObject().SetActive(false);
    Run(0.5f);
    // Half a second of frames with the house off must leave both lists empty: building waits for
    // activation, not for time.
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(metaHouse->InstantiatedRooms().empty());

    // The screens wake before their graph.
    screen->Canvas().gameObject().SetActive(true);
    graph->gameObject().SetActive(true);
    metaHouse->gameObject().SetActive(true);
    Run(0.5f);
    EXPECT_EQ(Records().size(), 3u);
    EXPECT_EQ(graph->CurrentNode(), "MetaHouse");
    EXPECT_EQ(house.view->GetState(), engine::View::State::Visible);
    TapRoom(1);
    EXPECT_TRUE(upgrade.roomUpgrade->Shown());
    Run(0.5f);
    screen->Tap(*upgrade.upgradeButton);
    EXPECT_EQ(Records()[1].Level, 2);
    EXPECT_EQ(Shown(Room(1)), (std::vector<std::string>{"Lamp", "Rug", "Plant"}));
}

TEST_F(MetaHouseTest, DeInitializeDestroysEveryRoom) {
    Run(0.1f);
    metaHouse->DeInitialize();
    Run(0.1f);
    // The list keeps its three entries after the rooms are destroyed, and each entry then tests
    // false. Code that walks it after DeInitialize has to check every entry before use.
    EXPECT_EQ(metaHouse->InstantiatedRooms().size(), 3u);
    for (const auto& room : metaHouse->InstantiatedRooms()) EXPECT_FALSE(room);
    EXPECT_TRUE(app.GetScene().FindObjectsOfType<MetaRoom>(true).empty());
}

}  // namespace
}  // namespace game::meta_test
