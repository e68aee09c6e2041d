#include <gtest/gtest.h>

#include <vector>

#include "game/InGame/Solver/LevelDifficulty.h"
#include "game/InGame/Solver/LevelSolver.h"
#include "game/InGame/Solver/LevelTrend.h"
#include "tests/game/InGame/Solver/SolverFixtures.h"

namespace game::solver_test {
namespace {

// A 2 x 2 table and a stool on a 3 x 3 floor: every place of the table covers the middle, so a
// random player gets stuck exactly when the stool goes first (1/2) onto the middle (1/9).
TEST(LevelDifficulty, CountsTheDeadEndsOfRandomPlayOuts) {
    const LevelProblem problem =
        MakeProblem({3, 1, 3}, {}, {MakeItem("Table", {2, 1, 2}), MakeItem("Stool", {1, 1, 1})});
    const LevelDifficulty difficulty = LevelDifficulty::Estimate(problem, 36'000, 7);
    EXPECT_NEAR(difficulty.DeadEndRate(), 1.0 / 18.0, 0.005);
    // Two drops per win, plus the one drop each dead end wastes: 2 + 1/17.
    EXPECT_NEAR(difficulty.Difficulty(), 2.0 + 1.0 / 17.0, 0.01);
    EXPECT_FALSE(difficulty.NoneWon());

    const LevelDifficulty again = LevelDifficulty::Estimate(problem, 36'000, 7);
    EXPECT_EQ(again.deadEnds, difficulty.deadEnds);
}

TEST(LevelDifficulty, ALevelThatCannotBeWonIsALowerBound) {
    const LevelDifficulty difficulty = LevelDifficulty::Estimate(TablesThatCannotBothFit(), 100, 1);
    EXPECT_TRUE(difficulty.NoneWon());
    EXPECT_EQ(difficulty.DeadEndRate(), 1.0);
    EXPECT_EQ(difficulty.Difficulty(), static_cast<double>(difficulty.drops));
}

// Only the row (0..2, 0, 2) is free, and the turned bench covers it; of those cells only
// (0, 0, 2) shows a wall face.
TEST(LevelFill, SharesOfTheFloorAndWallCellsASolutionCovers) {
    const LevelProblem problem = BenchThatMustTurn();
    const SolveResult result = LevelSolver(problem).Solve();
    ASSERT_EQ(result.outcome, SolveOutcome::Solved);
    const LevelFill fill = LevelFill::Of(problem, result.choice);
    EXPECT_DOUBLE_EQ(fill.floor, 1.0);
    EXPECT_DOUBLE_EQ(fill.wall, 1.0);
    EXPECT_DOUBLE_EQ(fill.cells, 1.0);
    EXPECT_DOUBLE_EQ(LevelFill::Of(problem, {-1}).cells, 0.0);
}

TEST(LevelTrend, RankCorrelationOfPositionAndDifficulty) {
    struct Case {
        std::vector<double> values;
        double spearman;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 1.0},
        {{4, 3, 2, 1}, -1.0},
        {{1, 1, 1}, 0.0},
        {{5}, 0.0},
        // Ties share their mean rank: ranks 1.5, 1.5, 3, 4.
        {{2, 2, 3, 9}, 0.9486832980505138},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LevelTrend::Spearman(c.values), c.spearman, 1e-9) << c.values.size();
    }
}

TEST(LevelTrend, ALevelMayDipALittleAndABreatherAsFarAsItLikes) {
    const std::vector<double> difficulties{2.0, 4.0, 3.5, 1.0, 3.2, 2.5};
    const std::vector<bool> breathers{false, false, false, true, false, false};
    // 3.5 is within 15% of 4; 1.0 is a breather; 3.2 is measured against 3.5 (floor 2.975);
    // 2.5 falls below 85% of 3.2.
    EXPECT_EQ(LevelTrend::Dips(difficulties, breathers, 0.15), (std::vector<std::size_t>{5}));
    EXPECT_DOUBLE_EQ(LevelTrend::Floor(difficulties, breathers, 4, 0.15), 3.5 * 0.85);
    EXPECT_DOUBLE_EQ(LevelTrend::Floor(difficulties, breathers, 0, 0.15), 0.0);
}

}  // namespace
}  // namespace game::solver_test
