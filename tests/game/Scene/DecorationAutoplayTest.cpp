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

}  // namespace
}  // namespace game
