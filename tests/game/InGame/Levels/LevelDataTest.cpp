/*
 * Checks what a fresh level starts with: no reward, no room, no first set and a preset light
 * angle.
 */
#include <gtest/gtest.h>

#include "game/InGame/Levels/LevelData.h"

namespace game {
namespace {

TEST(LevelData, NewLevelHasNoRewardAndTheLightAtItsDefaultAngle) {
    const LevelData level;
    EXPECT_EQ(level.Reward(), 0);
    EXPECT_EQ(level.LightRotation(), engine::Vector3(90.0f, 0.0f, -90.0f));
    EXPECT_EQ(level.RoomData(), nullptr);
    EXPECT_EQ(level.DataSetOne(), nullptr);
}

}  // namespace
}  // namespace game
