/*
 * Checks two value rules of RoomData: GetCenterOffset shifts a position by half the room's width
 * and depth, and the list of fixed objects is handed out by copy.
 */
#include <gtest/gtest.h>

#include "game/InGame/Rooms/RoomData.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector3Int;

// Fills in the arguments these tests don't depend on, so a case gives only size, cell size and
// objects.
RoomData Room(Vector3Int size, float cellSize, std::vector<InitialObject> objects = {}) {
    return RoomData(false, engine::Color{}, "room", cellSize, size, std::move(objects));
}

TEST(GetCenterOffset, MovesTheCornerHalfARoomAlongXAndBackAlongZ) {
    struct Case {
        Vector3Int size;
        float cellSize;
        Vector3 position;
        Vector3 expected;
    };
    const Case cases[] = {
        {{4, 3, 5}, 1.0f, {0.0f, 0.2f, 0.0f}, {2.0f, 0.2f, -2.5f}},  // where a level loads
        {{4, 3, 4}, 0.5f, {0.0f, 0.2f, 0.0f}, {1.0f, 0.2f, -1.0f}},
        {{3, 9, 3}, 0.6f, {1.0f, -1.0f, 2.0f}, {1.9f, -1.0f, 1.1f}},  // height never moves
    };
    for (const Case& c : cases) {
        // Half the extent is added to x and taken from z. In the last case 3 * 0.6 / 2 = 0.9, so x
        // goes from 1 to 1.9 and z from 2 to 1.1.
        const Vector3 offset = Room(c.size, c.cellSize).GetCenterOffset(c.position);
        EXPECT_FLOAT_EQ(offset.x, c.expected.x) << c.size.x;
        EXPECT_FLOAT_EQ(offset.y, c.expected.y) << c.size.x;
        EXPECT_FLOAT_EQ(offset.z, c.expected.z) << c.size.x;
    }
}

TEST(RoomData, FixedObjectsComeAsAFreshCopyEachTime) {
    const RoomData room = Room({2, 2, 2}, 1.0f, {{true, {{0, 0, 0}}}, {false, {{1, 0, 0}}}});
    std::vector<InitialObject> copy = room.InitialInvisibleObjects();
    // Changes both an element and the length, so a shared inner or outer list would show up in the
    // second call.
    copy[0].GridIndexes.push_back({1, 1, 1});
    copy.pop_back();
    const std::vector<InitialObject> again = room.InitialInvisibleObjects();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].GridIndexes, (std::vector<Vector3Int>{{0, 0, 0}}));
}

}  // namespace
}  // namespace game
