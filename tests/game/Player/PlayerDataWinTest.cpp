/*
 * Follows a won level through PlayerData: RecordWin raises the level and adds the reward,
 * AddReward adds the doubled part, LandCoins lets the counter catch up, and UndoWin takes it all
 * back. Tests set the level and balance by hand, make some of these calls, then compare memory
 * with the save parsed from disk. Coins holds the full balance at once, while CountedCoins lags
 * until the landing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Application.h"
#include "game/Player/PlayerData.h"
#include "tests/game/Player/SaveDirectory.h"

namespace game {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct PlayerDataWinTest : ::testing::Test {
    // Declaration order matters: app takes its path from the directory, and at teardown app is
    // destroyed before the directory is removed.
    SaveDirectory directory;
    engine::Application app{directory.Options()};
    PlayerData& data = PlayerData::Instance();

    // Parses the file again on each call, so expectations see what was written, not what memory
    // holds. When parsing gives no record, a default PlayerData stands in.
    [[nodiscard]] PlayerData OnDisk() const {
        return PlayerData::ProcessPlayerData(directory.ReadSave()).value_or(PlayerData{});
    }
};

TEST_F(PlayerDataWinTest, AWinSavesTheLevelAndItsRewardInOneRecordAndHoldsThemFromTheCounter) {
    data.Coins = 30;
    data.CurrentLevelIndex = 6;
    ASSERT_TRUE(data.RecordWin(25));
    EXPECT_EQ(OnDisk().CurrentLevelIndex, 7);
    EXPECT_EQ(OnDisk().Coins, 55);
    EXPECT_EQ(data.CountedCoins(), 30) << "the coin flight has not landed";

    ASSERT_TRUE(data.AddReward(25));  // the doubled reward
    EXPECT_EQ(OnDisk().Coins, 80);
    EXPECT_EQ(data.CountedCoins(), 30);

    data.LandCoins(50);
    EXPECT_EQ(data.Coins, 80);
    EXPECT_EQ(data.CountedCoins(), 80);
    data.LandCoins(50);
    EXPECT_EQ(data.CountedCoins(), 80) << "a second landing counts nothing more";
}

TEST_F(PlayerDataWinTest, ARestartFromTheWinScreenTakesBackTheLevelAndItsCoins) {
    struct Case {
        const char* name;
        bool doubled;
        bool landed;
    };
    for (const Case c : {Case{"before the choice", false, false},
                         Case{"doubled, in flight", true, false}, Case{"landed", true, true}}) {
        SCOPED_TRACE(c.name);
        data.Coins = 30;
        data.CoinsInFlight = 0;
        data.CurrentLevelIndex = 6;
        ASSERT_TRUE(data.RecordWin(25));
        if (c.doubled) {
            ASSERT_TRUE(data.AddReward(25));
        }
        if (c.landed) data.LandCoins(50);
        // In the doubled cases the balance goes 30, 55, 80 and must come back to 30, whether or
        // not the 50 have landed.
        ASSERT_TRUE(data.UndoWin());
        EXPECT_EQ(OnDisk().CurrentLevelIndex, 6);
        EXPECT_EQ(OnDisk().Coins, 30);
        EXPECT_EQ(data.CountedCoins(), 30);
    }
}

TEST_F(PlayerDataWinTest, CountsSaturateInsteadOfWrapping) {
    struct Case {
        const char* name;
        std::int32_t level, coins, reward, doubled;
        std::int32_t levelAfter, coinsAfter;
    };
    // From kMax - 5 the first 25 stops at kMax and the second adds nothing. With -40 the balance
    // stays 9, though the level still goes from 3 to 4.
    const Case cases[] = {
        {"the largest reward, doubled", 1, 0, kMax, kMax, 2, kMax},
        {"an edited save at the top", kMax, kMax, 10, 10, kMax, kMax},
        {"a balance near the top", 3, kMax - 5, 25, 25, 4, kMax},
        {"a negative reward adds nothing", 3, 9, -40, -40, 4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.CurrentLevelIndex = c.level;
        data.Coins = c.coins;
        data.CoinsInFlight = 0;
        ASSERT_TRUE(data.RecordWin(c.reward));
        ASSERT_TRUE(data.AddReward(c.doubled));
        EXPECT_EQ(data.CurrentLevelIndex, c.levelAfter);
        EXPECT_EQ(data.Coins, c.coinsAfter);
        EXPECT_EQ(data.CountedCoins(), c.coins) << "nothing shown is lost or made up";
        // Asks for the largest landing, so the case need not work out what the capped rewards
        // really added; the count must stop at the balance.
        data.LandCoins(kMax);
        EXPECT_EQ(data.CountedCoins(), c.coinsAfter);
        const PlayerData saved = OnDisk();
        EXPECT_EQ(saved.CurrentLevelIndex, c.levelAfter);
        EXPECT_EQ(saved.Coins, c.coinsAfter);
    }
}

}  // namespace
}  // namespace game
