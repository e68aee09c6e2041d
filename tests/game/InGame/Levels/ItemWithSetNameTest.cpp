/*
 * Checks that an item entry derives its set choices from its item data, with the set name in both
 * fields of a choice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/InGame/Levels/ItemWithSetName.h"

namespace game {
namespace {

using Choice = ItemWithSetName::Choice;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ItemWithSetName, OffersOneChoicePerSetOfTheChosenItem) {
    ItemWithSetName entry;
    EXPECT_THAT(entry.GetSetNames(), IsEmpty());

    // The chair has two sets, so two choices come back, in the order of the sets.
    entry.ItemData = std::make_shared<const ItemData>(
        "Chair", engine::Vector3Int(1, 1, 1), CanPlaceOptions::Floor, true, true,
        std::vector<engine::Vector3Int>{}, std::vector<engine::Vector3Int>{},
        std::vector<ItemsSet>{{"Wooden", "chair_wooden", ""}, {"Plastic", "chair_plastic", ""}});
    EXPECT_THAT(entry.GetSetNames(),
                ElementsAre(Choice{"Wooden", "Wooden"}, Choice{"Plastic", "Plastic"}));
}

}  // namespace
}  // namespace game
