/*
 * Checks how a set's storage positions are fitted to its item count and how the standard layout is
 * added to them. The tests build sets through SetOf, call the method that changes the list, and
 * compare the result with kDefaultPositions, a slice of it, or zero vectors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/InGame/Levels/LevelsSetData.h"

namespace game {
namespace {

using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The items are default-constructed, since these tests depend on their number alone.
LevelsSetData SetOf(std::size_t itemCount, std::vector<Vector3> positions) {
    return LevelsSetData(std::vector<ItemWithSetName>(itemCount), std::move(positions), "", "");
}

const std::vector<Vector3> kDefaultPositions = {
    {0.8f, 0.0f, -0.9f}, {-0.1f, 0.0f, -0.8f}, {0.9f, 0.0f, -0.1f},  {-0.1f, 0.0f, 0.1f},
    {0.8f, 0.0f, 0.9f},  {0.1f, 0.0f, 0.6f},   {-0.5f, 0.0f, -0.2f}, {-0.95f, 0.0f, -0.8f},
};

TEST(AdjustPositionList, MakesOnePositionPerItem) {
    const std::vector<Vector3> eight(kDefaultPositions);
    LevelsSetData surplus = SetOf(5, eight);
    surplus.AdjustPositionList();
    EXPECT_THAT(surplus.LocalPositionsOnStorage(),
                ElementsAreArray(eight.begin(), eight.begin() + 5));

    // Three positions for five items: the given ones keep their order and zero vectors fill
    // indices 3 and 4.
    LevelsSetData shortList = SetOf(5, {eight[0], eight[1], eight[2]});
    shortList.AdjustPositionList();
    EXPECT_THAT(shortList.LocalPositionsOnStorage(),
                ElementsAre(eight[0], eight[1], eight[2], Vector3(0.0f), Vector3(0.0f)));

    LevelsSetData noPositions = SetOf(2, {});
    noPositions.AdjustPositionList();
    EXPECT_THAT(noPositions.LocalPositionsOnStorage(), ElementsAre(Vector3(0.0f), Vector3(0.0f)));

    LevelsSetData noItems = SetOf(0, eight);
    noItems.AdjustPositionList();
    EXPECT_TRUE(noItems.LocalPositionsOnStorage().empty());
}

TEST(SetDefaultItemsPosition, AppendsTheEightStandardPositionsWithoutClearing) {
    // One position already present plus the eight defaults makes nine. The item count of 3 does
    // not limit this call; trimming belongs to AdjustPositionList.
    LevelsSetData set = SetOf(3, {{5.0f, 5.0f, 5.0f}});
    set.SetDefaultItemsPosition();
    ASSERT_EQ(set.LocalPositionsOnStorage().size(), 9u);
    EXPECT_EQ(set.LocalPositionsOnStorage()[0], Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_THAT(std::vector<Vector3>(set.LocalPositionsOnStorage().begin() + 1,
                                     set.LocalPositionsOnStorage().end()),
                ElementsAreArray(kDefaultPositions));

    // From an empty list two calls give 8 + 8 = 16 entries, so index 8 opens the second batch.
    LevelsSetData twice = SetOf(3, {});
    twice.SetDefaultItemsPosition();
    twice.SetDefaultItemsPosition();
    EXPECT_EQ(twice.LocalPositionsOnStorage().size(), 16u);
    EXPECT_EQ(twice.LocalPositionsOnStorage()[8], kDefaultPositions[0]);
}

}  // namespace
}  // namespace game
