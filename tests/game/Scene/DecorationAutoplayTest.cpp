#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/InGame/Items/ItemData.h"
#include "game/Scene/DecorationAutoplay.h"
#include "tests/CaseName.h"
#include "tests/game/InGame/Items/DecorationSceneFixture.h"

namespace game {
namespace {

using decoration_test::Content;
using decoration_test::DecorationSceneTest;

class LevelsAutoplayed : public DecorationSceneTest,
                         public testing::WithParamInterface<std::string> {
protected:
    [[nodiscard]] int Drags() {
        return app.GetScene().FindObjectOfType<DecorationAutoplay>()->Drags();
    }
};

// The solver's places, replayed by touch, win every shipped level with one drag per item and
// no item sent back.
TEST_P(LevelsAutoplayed, WinsWithOneDragPerItem) {
    Load(GetParam(), true);
    PlaceAll();
    const auto items = Content().levels.at(GetParam())->DataSetOne()->Items().size();
    EXPECT_EQ(Drags(), static_cast<int>(items));
    for (int id = 0; id < static_cast<int>(items); ++id) {
        EXPECT_EQ(log.Count("ItemReturnedToStorage " + std::to_string(id)), 0) << id;
    }
}

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> ids;
    for (const auto& [id, level] : Content().levels) ids.push_back(id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelsAutoplayed, testing::ValuesIn(ShippedLevels()),
                         CaseName());

// A bench authored along the right wall in a room where only a row along the left wall is free:
// the autoplayer turns it in the floor zone and puts it down with its one drag.
TEST_F(LevelsAutoplayed, TurnsAnItemThatFitsOnlyTurned) {
    ContentDatabase content = Content();
    std::vector<InitialObject> blocked{{false, {}}};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 2; ++k) blocked.front().GridIndexes.push_back({i, 0, k});
    }
    auto room = std::make_shared<const RoomData>(false, engine::Color{}, "room_tiny", 0.6f,
                                                 engine::Vector3Int{3, 3, 3}, blocked);
    auto bench = std::make_shared<const ItemData>(
        "Bench", engine::Vector3Int{1, 1, 3}, CanPlaceOptions::Floor, true, true,
        std::vector<engine::Vector3Int>{}, std::vector<engine::Vector3Int>{},
        std::vector<ItemsSet>{{"Plain", "rug_plain", ""}});
    auto set = std::make_shared<const LevelsSetData>(
        std::vector<ItemWithSetName>{{bench, "Plain", ""}},
        std::vector<engine::Vector3>{{0.8f, 0.0f, -0.9f}}, "", "");
    auto level = std::make_shared<LevelData>();
    level->SetRoomData(room);
    level->SetDataSetOne(set);
    content.levels["test_turn"] = level;

    Load("test_turn", true, content);
    PlaceAll();
    EXPECT_EQ(Drags(), 1);
    EXPECT_TRUE(Item(0).Flipped());
    EXPECT_EQ(log.Count("ItemReturnedToStorage 0"), 0);
}

// Three 2 x 2 tables and three stools fill the floor around a column. The faces behind it are
// partly hidden by the faces shown on its front, so the middle of a face may be out of a
// finger's reach while the rest of it is not: the autoplayer aims where the solver found it
// reachable, and wins with one drag per item wherever the column stands.
struct ColumnAt {
    const char* name;
    int i;
    int k;
};

class ColumnAutoplayed : public DecorationSceneTest,
                         public testing::WithParamInterface<ColumnAt> {};

TEST_P(ColumnAutoplayed, FillsTheFloorAroundAColumn) {
    const auto table = decoration_test::FloorItem("Table", {2, 1, 2});
    const auto stool = decoration_test::FloorItem("Stool", {1, 1, 1});
    ContentDatabase content = Content();
    decoration_test::AddColumnLevel(content, "test_column", GetParam().i, GetParam().k,
                                    {table, table, table, stool, stool, stool});
    Load("test_column", true, content);
    PlaceAll();
    EXPECT_EQ(app.GetScene().FindObjectOfType<DecorationAutoplay>()->Drags(), 6);
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnAutoplayed,
                         testing::Values(ColumnAt{"At1_1", 1, 1}, ColumnAt{"At2_3", 2, 3},
                                         ColumnAt{"At0_1", 0, 1}, ColumnAt{"At2_1", 2, 1}),
                         CaseName());

// A rug and a table that both need the whole floor of a room whose back half is taken: the
// table goes down over the rug through the touch path, and the grid records both.
TEST_F(LevelsAutoplayed, PutsATableOverARug) {
    ContentDatabase content = Content();
    std::vector<InitialObject> blocked{{false, {}}};
    for (int i = 0; i < 3; ++i) blocked.front().GridIndexes.push_back({i, 0, 0});
    for (const int i : {0, 1}) blocked.front().GridIndexes.push_back({i, 0, 1});
    auto room = std::make_shared<const RoomData>(false, engine::Color{}, "room_tiny", 0.6f,
                                                 engine::Vector3Int{3, 3, 3}, blocked);
    const auto make = [](const char* name, engine::Vector3Int size, bool covering) {
        return std::make_shared<const ItemData>(
            name, size, CanPlaceOptions::Floor, true, true, std::vector<engine::Vector3Int>{},
            std::vector<engine::Vector3Int>{}, std::vector<ItemsSet>{{"Plain", "rug_plain", ""}},
            covering);
    };
    // The rug is second, so the table is down first and the rug goes under it.
    auto set = std::make_shared<const LevelsSetData>(
        std::vector<ItemWithSetName>{{make("Table", {3, 1, 1}, false), "Plain", ""},
                                     {make("Rug", {2, 1, 1}, true), "Plain", ""},
                                     {make("Mat", {1, 1, 1}, true), "Plain", ""}},
        std::vector<engine::Vector3>{{0.8f, 0.0f, -0.9f}, {-0.6f, 0.0f, 0.6f}, {0.6f, 0.0f, 0.6f}},
        "", "");
    auto level = std::make_shared<LevelData>();
    level->SetRoomData(room);
    level->SetDataSetOne(set);
    content.levels["test_rug"] = level;

    Load("test_rug", true, content);
    PlaceAll();
    EXPECT_EQ(Drags(), 3);
    const GridManager& grid = *GridManager::instance();
    EXPECT_EQ(grid.FillingLayers(0), GridLayers::Items);
    EXPECT_EQ(grid.FillingLayers(1), GridLayers::Coverings);
    EXPECT_EQ(grid.FillingLayers(2), GridLayers::Coverings);
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(log.Count("ItemReturnedToStorage " + std::to_string(id)), 0) << id;
}

}  // namespace
}  // namespace game
