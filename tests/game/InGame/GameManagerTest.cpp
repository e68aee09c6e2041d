/*
 * Checks how GameManager turns a one-based level number into an index in the level list.
 * LevelIdFor stores the number in the PlayerData singleton, hands the manager a new list and the
 * skip setting, and only then asks for the id. Debug mode is not part of that helper, so a test
 * sets it on the manager beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/InGame/GameManager.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Levels/LevelList.h"
#include "game/Player/PlayerData.h"

namespace game {
namespace {

std::shared_ptr<const LevelList> ListOf(int count) {
    std::vector<std::shared_ptr<const LevelData>> levels;
    for (int i = 0; i < count; ++i) levels.push_back(std::make_shared<LevelData>());
    return std::make_shared<const LevelList>(std::move(levels));
}

struct LevelIdCase {
    int levelNumber;
    int skipping;     // first two levels left out of the repeat
    int notSkipping;  // the whole list repeated
};

class GameManagerLevelId : public testing::Test {
protected:
    int LevelIdFor(int levelNumber, bool skipFirstTwo, int listLength = 10) {
        PlayerData::Instance().CurrentLevelIndex = levelNumber;
        manager.SetLevelList(ListOf(listLength));
        manager.SetLoadNextLevelWithoutFirstAndSecond(skipFirstTwo);
        return manager.GetLevelId();
    }

    // Declared before manager, because members are initialised in this order and manager refers to
    // a component inside app's scene.
    engine::Application app;
    GameManager& manager = app.GetScene().CreateGameObject("Game").AddComponent<GameManager>();
};

TEST_F(GameManagerLevelId, FirstPassInOrderThenCycles) {
    // With ten levels, level 11 has index 10, one past the list. Skipping repeats the last eight:
    // (10 - 10) % 8 + 2 = 2, and level 27 gives 16 % 8 + 2 = 2. Without skipping, level 27 gives
    // 26 % 10 = 6.
    const std::vector<LevelIdCase> cases{{1, 0, 0},  {10, 9, 9}, {11, 2, 0}, {18, 9, 7},
                                         {19, 2, 8}, {20, 3, 9}, {21, 4, 0}, {27, 2, 6}};
    for (const LevelIdCase& c : cases) {
        EXPECT_EQ(LevelIdFor(c.levelNumber, true), c.skipping) << "level " << c.levelNumber;
        EXPECT_EQ(LevelIdFor(c.levelNumber, false), c.notSkipping) << "level " << c.levelNumber;
    }
}

TEST_F(GameManagerLevelId, DebugRunsNeverSkip) {
    manager.SetDebugLevels(true);
    EXPECT_FALSE(manager.SkipTwoFirstLevels());
    EXPECT_EQ(LevelIdFor(11, true), 0);
}

// Lists the content check refuses must still not divide by zero or index outside the list.
TEST_F(GameManagerLevelId, ShortListsAndOddLevelNumbersStayInsideTheList) {
    EXPECT_EQ(LevelIdFor(5, true, 0), 0);
    EXPECT_EQ(LevelIdFor(4, true, 2), 1);  // cycle of nothing skipped instead of none
    EXPECT_EQ(LevelIdFor(0, true, 10), 0);
    EXPECT_EQ(LevelIdFor(-3, true, 10), 0);
}

}  // namespace
}  // namespace game
