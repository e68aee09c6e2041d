/*
 * Checks that looking up a room design by name returns a pointer into the stored list, or null
 * when no name matches exactly, and that a newly constructed design has the expected cost and
 * colours.
 */
#include <gtest/gtest.h>

#include "game/InGame/Rooms/RoomDesignsData.h"

namespace game {
namespace {

RoomDesign Named(const char* name, int cost) {
    RoomDesign design;
    design.DesignName = name;
    design.Cost = cost;
    return design;
}

TEST(RoomDesignsData, FindsADesignByItsExactName) {
    const RoomDesignsData designs(
        {Named("Default", 0), Named("Modern01", 0), Named("Norse02", 1500)});
    ASSERT_NE(designs.FindDesign(RoomDesignsData::DefaultDesignName), nullptr);
    // Comparing addresses rather than values shows that the lookup hands out the stored element
    // itself, not a copy.
    EXPECT_EQ(designs.FindDesign(RoomDesignsData::DefaultDesignName), &designs.AllRoomDesigns()[0]);
    EXPECT_EQ(designs.FindDesign("Norse02")->Cost, 1500);
    // The save and the default look match names exactly.
    EXPECT_EQ(designs.FindDesign("default"), nullptr);
    EXPECT_EQ(designs.FindDesign("Norse02 "), nullptr);
    EXPECT_EQ(designs.FindDesign(""), nullptr);
    // An empty collection has no built-in fallback, so even the default name gives null.
    EXPECT_EQ(RoomDesignsData().FindDesign("Default"), nullptr);
}

TEST(RoomDesign, NewDesignCostsAThousandAndIsWhite) {
    const RoomDesign design;
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(design.Cost, 1000);
    EXPECT_EQ(design.WallRollerColor, white);
    EXPECT_EQ(design.FloorRollerColor, white);
    EXPECT_EQ(design.BackgroundColor, white);
}

}  // namespace
}  // namespace game
