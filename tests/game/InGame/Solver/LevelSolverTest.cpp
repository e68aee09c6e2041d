#include <gtest/gtest.h>

#include <vector>

#include "game/InGame/Solver/LevelSolver.h"
#include "tests/game/InGame/Solver/SolverFixtures.h"

namespace game::solver_test {
namespace {

using engine::Vector3Int;

TEST(LevelSolver, ProvesThatShapesWhoseCellsAddUpCannotAllFit) {
    const LevelProblem problem = TablesThatCannotBothFit();
    const LevelSolver solver(problem);
    const SolveResult result = solver.Solve();
    EXPECT_EQ(result.outcome, SolveOutcome::Unsolvable);
    EXPECT_EQ(result.solutions, 0);
    EXPECT_GT(result.nodes, 0);
    // The stool is innocent: the two tables alone already cannot be placed.
    EXPECT_EQ(solver.ConflictingItems(), (std::vector<int>{0, 2}));
}

TEST(LevelSolver, FindsTheTurnALevelNeeds) {
    const LevelProblem problem = BenchThatMustTurn();
    const SolveResult result = LevelSolver(problem).Solve();
    ASSERT_EQ(result.outcome, SolveOutcome::Solved);
    EXPECT_EQ(result.solutions, 1);
    const LevelProblem::Candidate& bench = problem.Items()[0].candidates[result.choice[0]];
    EXPECT_EQ(problem.Items()[0].poses[bench.pose].turns, 1);
    EXPECT_EQ(bench.anchor, (Vector3Int{2, 0, 2}));
}

// Swapping two copies of one item makes no new arrangement; two different items do.
TEST(LevelSolver, CountsArrangementsOnceForInterchangeableItems) {
    const auto stool = MakeItem("Stool", {1, 1, 1});
    struct Case {
        std::vector<std::shared_ptr<const ItemData>> items;
        std::int64_t solutions;
    };
    const Case cases[] = {
        {{stool, stool}, 3},
        {{stool, MakeItem("Pouf", {1, 1, 1})}, 6},
        {{stool, stool, stool}, 1},
    };
    for (const Case& c : cases) {
        const LevelProblem problem = MakeProblem({3, 1, 1}, {}, c.items);
        const SolveResult result = LevelSolver(problem).Solve();
        EXPECT_EQ(result.outcome, SolveOutcome::Solved);
        EXPECT_EQ(result.solutions, c.solutions) << c.items.size() << " items";
        EXPECT_FALSE(result.solutionsCapped);
    }
}

TEST(LevelSolver, StopsAtTheCapAndAtTheNodeLimit) {
    const auto stool = MakeItem("Stool", {1, 1, 1});
    const LevelProblem roomy = MakeProblem({4, 1, 4}, {}, {stool, MakeItem("Pouf", {1, 1, 1})});
    const SolveResult capped = LevelSolver(roomy, {1'000'000, 50}).Solve();
    EXPECT_EQ(capped.outcome, SolveOutcome::Solved);
    EXPECT_EQ(capped.solutions, 50);
    EXPECT_TRUE(capped.solutionsCapped);

    // One try is not enough to place two items, nor to rule them out.
    const SolveResult cutShort = LevelSolver(TablesThatCannotBothFit(), {1, 10}).Solve();
    EXPECT_EQ(cutShort.outcome, SolveOutcome::Unknown);
    EXPECT_EQ(cutShort.choice, (std::vector<int>{-1, -1, -1}));
}

TEST(LevelSolver, SolvesAroundCellsAlreadyFilled) {
    const auto stool = MakeItem("Stool", {1, 1, 1});
    const LevelProblem problem = MakeProblem({3, 1, 1}, {}, {stool, MakeItem("Pouf", {1, 1, 1})});
    const LevelSolver solver(problem);
    const int middle = problem.Model().FlatIndex({1, 0, 0});
    const std::vector<std::uint64_t> filled = problem.CellSet(std::vector<int>{middle});
    const SolveResult result = solver.Solve(std::vector<int>{1}, filled);
    ASSERT_EQ(result.outcome, SolveOutcome::Solved);
    EXPECT_EQ(result.solutions, 2);
    EXPECT_EQ(result.choice[0], -1);
    const std::vector<int> all{0, 1};
    EXPECT_EQ(solver.Solve(all, problem.CellSet(std::vector<int>{0, middle})).outcome,
              SolveOutcome::Unsolvable);
}

// Only drops a finger can make count: a wall item's candidates are touched on its wall, and
// cells under a window are never offered.
TEST(LevelProblem, OffersEachDistinctDropOnceOnTheItemsOwnSide) {
    const LevelProblem problem = MakeProblem(
        {3, 2, 3}, {{false, {{0, 1, 1}}}},
        {MakeItem("Painting", {1, 1, 1}, CanPlaceOptions::LeftWall), MakeItem("Stool", {1, 1, 1})});
    const auto& painting = problem.Items()[0];
    // Left wall (5 free cells) unturned, right wall (6) turned; the two corner cells are on
    // both walls and offered once.
    EXPECT_EQ(painting.candidates.size(), 9u);
    for (const auto& candidate : painting.candidates) {
        const bool turned = painting.poses[candidate.pose].turns == 1;
        EXPECT_EQ(turned ? candidate.cube.z : candidate.cube.x, 0);
        EXPECT_NE(candidate.cube, (Vector3Int{0, 1, 1}));
    }
    // A floor stool turned covers the same cell: offered once per cell.
    EXPECT_EQ(problem.Items()[1].candidates.size(), 9u);
}

// Coverings take cells of a layer of their own: a 2 x 2 floor holds a rug and a table over it,
// but not two rugs, nor a rug and a picture hung at floor height over one of its cells.
TEST(LevelProblem, FloorItemsStandOverCoveringsAndNothingElseDoes) {
    const auto rug = MakeCovering("Rug", {2, 1, 2});
    const auto table = MakeItem("Table", {2, 1, 2});
    const auto picture = MakeItem("Picture", {1, 1, 1}, CanPlaceOptions::LeftWall);
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<const ItemData>> items;
        SolveOutcome outcome;
    };
    const Case cases[] = {
        {"a rug and a table", {rug, table}, SolveOutcome::Solved},
        {"a table and a rug", {table, rug}, SolveOutcome::Solved},
        {"two rugs", {rug, rug}, SolveOutcome::Unsolvable},
        {"two tables", {table, table}, SolveOutcome::Unsolvable},
        {"a rug and a picture", {rug, picture}, SolveOutcome::Unsolvable},
        {"a table, a rug and a picture", {table, rug, picture}, SolveOutcome::Unsolvable},
    };
    for (const Case& c : cases) {
        const LevelProblem problem = MakeProblem({2, 1, 2}, {}, c.items);
        const SolveResult result = LevelSolver(problem).Solve();
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        if (result.outcome != SolveOutcome::Solved) continue;
        // Both stand on all four cells, each counted once.
        for (std::size_t item = 0; item < c.items.size(); ++item) {
            EXPECT_EQ(
                problem.FlatIndexes(problem.Cells(static_cast<int>(item), result.choice[item])),
                (std::vector<int>{0, 1, 2, 3}))
                << c.name;
        }
    }
    // The picture does fit a room with a free wall row above the rug.
    EXPECT_EQ(LevelSolver(MakeProblem({2, 2, 2}, {}, {rug, table, picture})).Solve().outcome,
              SolveOutcome::Solved);
}

// A shelf two cells deep whose wall cell is a hole hangs on nothing but its front cell, which a
// wall item anchored on the wall does not reach: with every wall cell a window, no drop puts it
// on a cell, and such a drop is no placement.
TEST(LevelProblem, AnItemAlwaysTakesACell) {
    std::vector<Vector3Int> windows = Box({0, 0, 0}, {0, 1, 2});
    for (const Vector3Int cell : Box({1, 0, 0}, {2, 1, 0})) windows.push_back(cell);
    const LevelProblem problem = MakeProblem(
        {3, 2, 3}, {{false, windows}},
        {MakeItem("Deep Shelf", {2, 1, 1}, CanPlaceOptions::LeftWall, {{0, 0, 0}}, {{0, 0, 0}})});
    for (const auto& candidate : problem.Items()[0].candidates) EXPECT_GT(candidate.cellCount, 0);
    EXPECT_EQ(LevelSolver(problem).Solve().outcome, SolveOutcome::Unsolvable);
}

}  // namespace
}  // namespace game::solver_test
