/*
 * Tests the list of room records: how rooms are added, upgraded and cleared, and what a new launch
 * begins with. The records live in a single shared instance, so every test creates an application
 * first and then works on the list through that instance. The last test also builds a MetaHouse to
 * see that the decorations follow the levels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/InGame/Meta/MetaHouseFixture.h"

namespace game::meta_test {
namespace {

using testing::ElementsAre;

// Compares just the id and level of a record, in that order: Record(1, 3) means room 1 at level 3.
MATCHER_P2(Record, id, level, "") {
    return arg.Id == id && arg.Level == level;
}

TEST(MetaHouseData, AddingAppendsTheNextIdAtLevelOneAndCreateEmptiesTheList) {
    engine::Application app;
    MetaHouseData& data = MetaHouseData::Instance();
    EXPECT_TRUE(data.MetaRoomInfos.empty());
    EXPECT_THAT(data.AddNewRoom(), Record(0, 1));
    EXPECT_THAT(data.AddNewRoom(), Record(1, 1));
    data.UpgradeRoom(0);
    EXPECT_THAT(data.MetaRoomInfos, ElementsAre(Record(0, 2), Record(1, 1)));
    MetaHouseData::Create();
    EXPECT_EQ(&MetaHouseData::Instance(), &data) << "the same instance, emptied";
    EXPECT_TRUE(data.MetaRoomInfos.empty());
}

TEST(MetaHouseData, UpgradingARoomThatDoesNotExistChangesNothingAndRaisesNothing) {
    engine::Application app;
    UpgradeLog log;
    app.Events().Register(MetaEvents::OnRoomUpgraded, &log, &UpgradeLog::OnRoomUpgraded);
    MetaHouseData& data = MetaHouseData::Instance();
    data.AddNewRoom();
    // Only room 0 exists, so these ids lie below the range, just past its end and well beyond it.
    for (const int id : {-1, 1, 7}) data.UpgradeRoom(id);
    EXPECT_THAT(data.MetaRoomInfos, ElementsAre(Record(0, 1)));
    EXPECT_TRUE(log.raised.empty());
    // The log is declared after the application and so is destroyed first; without this the event
    // would keep a pointer to a dead object.
    app.Events().Unregister(MetaEvents::OnRoomUpgraded, &log, &UpgradeLog::OnRoomUpgraded);
}

// Nothing of the house is saved: a new launch builds every room at level 1 again.
TEST(MetaHouseData, ARelaunchStartsEveryRoomAtLevelOneAgain) {
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        // Declared inside the loop so that the first application is gone before the second starts.
        // The upgrades at the end of pass 1 must leave no trace in pass 2.
        engine::Application app;
        auto& house = app.GetScene().CreateGameObject("MetaHouse").AddComponent<MetaHouse>();
        house.SetFloorWidth(kFloorWidth);
        house.SetRooms({Entry("Blue"), Entry("Green"), Entry("Missing")});
        // The house builds its rooms in this frame; before it there is nothing to inspect.
        app.Step(0.02f);
        EXPECT_THAT(Records(), ElementsAre(Record(0, 1), Record(1, 1), Record(2, 1)));
        ASSERT_EQ(house.InstantiatedRooms().size(), 3u);
        EXPECT_EQ(Shown(*house.InstantiatedRooms()[1].Get()), std::vector<std::string>{"Lamp"});

        MetaHouseData::Instance().UpgradeRoom(1);
        MetaHouseData::Instance().UpgradeRoom(1);
        EXPECT_EQ(Records()[1].Level, 3);
        // Two upgrades lead from level 1 to 3, which adds the two level 2 decorations but not the
        // Painting, which needs level 4.
        EXPECT_EQ(Shown(*house.InstantiatedRooms()[1].Get()),
                  (std::vector<std::string>{"Lamp", "Rug", "Plant"}));
    }
}

}  // namespace
}  // namespace game::meta_test
