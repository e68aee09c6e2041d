#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/InGame/Solver/LevelProblem.h"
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

TEST(ShippedContent, IsDeepEnoughForAnEvening) {
    const ContentDatabase& content = Shipped().database;
    EXPECT_GE(content.levelList->Levels().size(), 60u);

    // Rooms from 3x3x3 to 7x4x7, with built-in furniture with and without volume and a column:
    // a solid object away from both walls, floor to ceiling.
    EXPECT_GE(content.rooms.size(), 10u);
    bool smallest = false, largest = false, column = false;
    for (const auto& [id, room] : content.rooms) {
        const engine::Vector3Int size = room->RoomSize();
        smallest = smallest || size == engine::Vector3Int{3, 3, 3};
        largest = largest || size == engine::Vector3Int{7, 4, 7};
        for (const InitialObject& object : room->InitialInvisibleObjects()) {
            const bool standsFree =
                std::all_of(object.GridIndexes.begin(), object.GridIndexes.end(),
                            [](engine::Vector3Int cell) { return cell.x > 0 && cell.z > 0; });
            column = column || (object.HasVolume && standsFree &&
                                static_cast<int>(object.GridIndexes.size()) == size.y);
        }
    }
    EXPECT_TRUE(smallest && largest && column);

    // Four free designs (the unpainted one among them) and the locked ones dearer one by one.
    const std::vector<RoomDesign>& designs = content.roomDesigns->AllRoomDesigns();
    EXPECT_GE(designs.size(), 12u);
    int free = 0, previousPrice = 0, locked = 0;
    for (const RoomDesign& design : designs) {
        if (design.Cost == 0) {
            ++free;
            continue;
        }
        EXPECT_GT(design.Cost, previousPrice) << design.DesignName;
        previousPrice = design.Cost;
        ++locked;
    }
    EXPECT_EQ(free, 4);
    EXPECT_GE(locked, 8);

    // Items in two or three variants, among them pieces with holes, tall ones, wide ones and
    // wall pieces that span three cells.
    EXPECT_GE(content.items.size(), 40u);
    int withHoles = 0, tall = 0, wide = 0, wallSpanning = 0;
    for (const auto& [id, item] : content.items) {
        EXPECT_GE(item->ItemsSets().size(), 2u) << id;
        EXPECT_LE(item->ItemsSets().size(), 3u) << id;
        const engine::Vector3Int size = item->GridSize();
        const bool onWall = !HasFlag(item->CanPlaceOptions(), CanPlaceOptions::Floor);
        withHoles += !item->Holes().empty();
        tall += size.y >= 3;
        wide += !onWall && std::max(size.x, size.z) >= 3;
        wallSpanning += onWall && std::max(size.x, size.z) >= 3;
    }
    EXPECT_GE(withHoles, 4);
    EXPECT_GE(tall, 3);
    EXPECT_GE(wide, 3);
    EXPECT_GE(wallSpanning, 2);
}

// Whether some drop puts the item down as authored, without a turn.
bool HangsUnturned(const LevelProblem::Item& item) {
    return std::any_of(
        item.candidates.begin(), item.candidates.end(),
        [&](const LevelProblem::Candidate& c) { return item.poses[c.pose].turns == 0; });
}

bool OnlyOnWalls(const ItemData& item) {
    return !HasFlag(item.CanPlaceOptions(), CanPlaceOptions::Floor);
}

// The first level has floor items only; the second brings a wall item that hangs where it is
// carried; the third one whose wall has no room for it, so it must be turned to the other one.
TEST(ShippedContent, TheFirstLevelsTeachFloorItemsThenAWallItemThenATurn) {
    const std::vector<std::shared_ptr<const LevelData>>& levels =
        Shipped().database.levelList->Levels();
    ASSERT_GE(levels.size(), 3u);
    for (const ItemWithSetName& item : levels[0]->DataSetOne()->Items()) {
        EXPECT_EQ(item.ItemData->CanPlaceOptions(), CanPlaceOptions::Floor)
            << item.ItemData->ItemName();
    }
    const auto problemOf = [&](std::size_t level) {
        return LevelProblem::Build(*levels[level]->RoomData(), *levels[level]->DataSetOne());
    };
    const LevelProblem second = problemOf(1);
    const LevelProblem third = problemOf(2);
    bool wallItem = false, mustTurn = false;
    for (std::size_t id = 0; id < second.Items().size(); ++id) {
        wallItem = wallItem || (OnlyOnWalls(*levels[1]->DataSetOne()->Items()[id].ItemData) &&
                                HangsUnturned(second.Items()[id]));
    }
    for (const LevelProblem::Item& item : third.Items()) {
        mustTurn = mustTurn || (!item.candidates.empty() && !HangsUnturned(item));
    }
    EXPECT_TRUE(wallItem);
    EXPECT_TRUE(mustTurn);
}

}  // namespace
}  // namespace game
