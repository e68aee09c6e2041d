#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/Content/ShippedContent.h"

namespace game {
namespace {

using ::testing::IsEmpty;

int Cells(engine::Vector3Int size) {
    return size.x * size.y * size.z;
}

TEST(ShippedContent, LoadsWithoutErrors) {
    EXPECT_THAT(Shipped().errors, IsEmpty());
}

TEST(ShippedContent, LevelListHasEnoughLevelsToCycleAndStartsSmall) {
    const std::vector<std::shared_ptr<const LevelData>>& levels =
        Shipped().database.levelList->Levels();
    ASSERT_GE(levels.size(), 8u);
    // Every level file is in the list once.
    EXPECT_EQ(levels.size(), Shipped().database.levels.size());
    // The first level teaches the game: the smallest room and only a couple of items.
    const LevelData& first = *levels.front();
    EXPECT_LE(first.DataSetOne()->Items().size(), 3u);
    for (const auto& level : levels) {
        EXPECT_LE(Cells(first.RoomData()->RoomSize()), Cells(level->RoomData()->RoomSize()))
            << level->LevelName();
    }
}

TEST(ShippedContent, NewSaveDesignsAndLockedDesignsExist) {
    const RoomDesignsData& designs = *Shipped().database.roomDesigns;
    // The unpainted look, and the three designs a new save unlocks.
    for (const char* name : {"Default", "Modern01", "Modern02", "Norse01"}) {
        EXPECT_NE(designs.FindDesign(name), nullptr) << name;
    }
    const auto lockedWithPrice = std::count_if(
        designs.AllRoomDesigns().begin(), designs.AllRoomDesigns().end(), [](const RoomDesign& d) {
            return d.Cost > 0 && d.DesignName != "Modern01" && d.DesignName != "Modern02" &&
                   d.DesignName != "Norse01";
        });
    EXPECT_GE(lockedWithPrice, 3);
}

TEST(ShippedContent, ItemsCoverEverySurfaceHolesAndVariants) {
    int floorOnly = 0, wallOnly = 0, mixed = 0, withHoles = 0, withVariants = 0;
    for (const auto& [id, item] : Shipped().database.items) {
        const CanPlaceOptions options = item->CanPlaceOptions();
        const bool floor = HasFlag(options, CanPlaceOptions::Floor);
        const bool wall = HasFlag(options, CanPlaceOptions::LeftWall) ||
                          HasFlag(options, CanPlaceOptions::RightWall);
        floorOnly += floor && !wall;
        wallOnly += wall && !floor;
        mixed += floor && wall;
        withHoles += !item->Holes().empty();
        withVariants += item->ItemsSets().size() > 1;
    }
    EXPECT_GE(Shipped().database.items.size(), 20u);
    EXPECT_GE(floorOnly, 10);
    EXPECT_GE(wallOnly, 3);
    EXPECT_GE(mixed, 2);
    EXPECT_GE(withHoles, 2);
    EXPECT_GE(withVariants, 5);
}

TEST(ShippedContent, RoomsHaveFixedObjectsWithAndWithoutVolume) {
    int solid = 0, flat = 0, special = 0;
    for (const auto& [id, room] : Shipped().database.rooms) {
        special += room->IsSpecialRoom();
        for (const InitialObject& object : room->InitialInvisibleObjects()) {
            (object.HasVolume ? solid : flat) += 1;
        }
    }
    EXPECT_GE(Shipped().database.rooms.size(), 3u);
    EXPECT_GE(solid, 2);
    EXPECT_GE(flat, 2);
    EXPECT_GE(special, 1);
}

}  // namespace
}  // namespace game
