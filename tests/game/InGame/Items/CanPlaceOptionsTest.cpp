/*
 * Pins down how the placement flags combine: a table checks which surfaces HasFlag finds in single
 * and joined values, and a second test checks that the operators yield nothing outside the three
 * surfaces.
 */
#include <gtest/gtest.h>

#include "game/InGame/Items/CanPlaceOptions.h"

namespace game {
namespace {

TEST(CanPlaceOptions, FlagsCombineAndAreTestedOneByOne) {
    struct Case {
        CanPlaceOptions options;
        bool floor, leftWall, rightWall;
    };
    const Case cases[] = {
        {CanPlaceOptions::None, false, false, false},
        {CanPlaceOptions::Floor, true, false, false},
        {CanPlaceOptions::LeftWall, false, true, false},
        {CanPlaceOptions::Floor | CanPlaceOptions::RightWall, true, false, true},
        {CanPlaceOptions::All, true, true, true},
        {CanPlaceOptions::Floor | CanPlaceOptions::LeftWall | CanPlaceOptions::RightWall, true,
         true, true},
    };
    for (const Case& c : cases) {
        const int value = static_cast<int>(c.options);
        EXPECT_EQ(HasFlag(c.options, CanPlaceOptions::Floor), c.floor) << value;
        EXPECT_EQ(HasFlag(c.options, CanPlaceOptions::LeftWall), c.leftWall) << value;
        EXPECT_EQ(HasFlag(c.options, CanPlaceOptions::RightWall), c.rightWall) << value;
        // Asking for None holds for each value in the table, None included, so this call cannot
        // tell whether a value is empty.
        EXPECT_TRUE(HasFlag(c.options, CanPlaceOptions::None)) << value;
    }
}

TEST(CanPlaceOptions, OperatorsStayWithinTheThreeSurfaces) {
    EXPECT_EQ(static_cast<int>(CanPlaceOptions::Floor | CanPlaceOptions::LeftWall |
                               CanPlaceOptions::RightWall),
              static_cast<int>(CanPlaceOptions::All));
    // 14 is 2 + 4 + 8, one bit for each surface, which leaves the lowest bit unused.
    EXPECT_EQ(static_cast<int>(CanPlaceOptions::All), 14);
    // The complement is limited to the surfaces. A plain integer complement would also set the
    // bits outside All, and both comparisons would fail.
    EXPECT_EQ(~CanPlaceOptions::Floor, CanPlaceOptions::LeftWall | CanPlaceOptions::RightWall);
    EXPECT_EQ(~CanPlaceOptions::All, CanPlaceOptions::None);
    CanPlaceOptions options = CanPlaceOptions::All;
    // Exclusive or removes the wall here because it was set; on a value without it, the wall would
    // be added.
    options ^= CanPlaceOptions::LeftWall;
    EXPECT_EQ(options, CanPlaceOptions::Floor | CanPlaceOptions::RightWall);
    options &= CanPlaceOptions::RightWall;
    EXPECT_EQ(options, CanPlaceOptions::RightWall);
}

}  // namespace
}  // namespace game
