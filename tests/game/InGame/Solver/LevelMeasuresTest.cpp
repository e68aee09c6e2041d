#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/InGame/Solver/LevelMeasures.h"
#include "game/InGame/Solver/LevelOracle.h"
#include "tests/game/InGame/Solver/SolverFixtures.h"

namespace game::solver_test {
namespace {

// A row of seven free cells along the right wall, with a three-long bench and two two-long
// ones. The long bench goes first; two of its five drops (cells 1-3 and 3-5) leave two gaps of
// which only one holds a short bench, yet each short bench alone still fits: a decision that
// matters, met once in every play-out, lost two times in five. Three arrangements solve it.
LevelProblem BenchesInARow() {
    const auto shortBench = MakeItem("Short Bench", {2, 1, 1});
    return MakeProblem({7, 1, 7}, {{false, Box({0, 0, 1}, {6, 0, 6})}},
                       {MakeItem("Long Bench", {3, 1, 1}), shortBench, shortBench});
}

TEST(LevelMeasures, CarefulPlayOutsMeetTheDecisionThatMattersAndSometimesGetStuck) {
    const LevelProblem problem = BenchesInARow();
    const LevelMeasures measures = LevelMeasures::Of(problem, 2000, 11);
    ASSERT_EQ(measures.outcome, SolveOutcome::Solved);
    EXPECT_EQ(measures.playOuts, 2000);
    EXPECT_DOUBLE_EQ(measures.decisions, 1.0);
    EXPECT_NEAR(measures.carefulStuckRate, 0.4, 0.04);
    EXPECT_NEAR(measures.Difficulty(), 1.0 / (1.0 - measures.carefulStuckRate), 1e-12);
    // The long bench: 2 of 5 drops doomed; each short bench: 1-2 and 4-5 of its 6.
    EXPECT_DOUBLE_EQ(measures.firstDropDoom, 6.0 / 17.0);
    EXPECT_TRUE(measures.solutionsExact);
    EXPECT_DOUBLE_EQ(measures.log10Solutions, std::log10(3.0));
    EXPECT_EQ(measures.needs, 0u);
    EXPECT_EQ(measures.unknowns, 0);

    const LevelMeasures again = LevelMeasures::Of(problem, 2000, 11);
    EXPECT_EQ(again.carefulStuckRate, measures.carefulStuckRate);
    EXPECT_EQ(again.decisions, measures.decisions);
}

// A table that covers the middle of a 3 x 3 floor wherever it stands goes first, so a careful
// player never puts the stool there: nothing to decide. Only the stool's middle drop dooms.
TEST(LevelMeasures, ALevelWithoutDecisionsHasDifficultyZero) {
    const LevelProblem problem =
        MakeProblem({3, 1, 3}, {}, {MakeItem("Table", {2, 1, 2}), MakeItem("Stool", {1, 1, 1})});
    const LevelMeasures measures = LevelMeasures::Of(problem, 200, 3);
    ASSERT_EQ(measures.outcome, SolveOutcome::Solved);
    EXPECT_EQ(measures.decisions, 0.0);
    EXPECT_EQ(measures.carefulStuckRate, 0.0);
    EXPECT_EQ(measures.Difficulty(), 0.0);
    EXPECT_DOUBLE_EQ(measures.firstDropDoom, 1.0 / 13.0);
    EXPECT_DOUBLE_EQ(measures.log10Solutions, std::log10(20.0));
}

TEST(LevelMeasures, AnUnsolvableLevelIsNotPlayed) {
    const LevelMeasures measures = LevelMeasures::Of(TablesThatCannotBothFit(), 100, 1);
    EXPECT_EQ(measures.outcome, SolveOutcome::Unsolvable);
    EXPECT_EQ(measures.playOuts, 0);
    EXPECT_EQ(measures.needs, 0u);
}

// Each level below can be solved only with the mechanics listed; the rest are taken away
// without harm.
TEST(LevelMeasures, NeedsTheMechanicsWithoutWhichNoSolutionExists) {
    const auto stool = MakeItem("Stool", {1, 1, 1});
    const auto wardrobe = MakeItem("Wardrobe", {1, 2, 1});
    // Free: the column at the back corner, under which a stool goes into the desk's hole.
    const auto desk = MakeItem("Desk", {1, 2, 1}, CanPlaceOptions::Floor, {{0, 0, 0}}, {{0, 0, 0}});
    const std::vector<InitialObject> cornerOnly{{false, Box({1, 0, 0}, {1, 1, 1})},
                                                {false, Box({0, 0, 1}, {0, 1, 1})}};
    struct Case {
        const char* name;
        LevelProblem problem;
        unsigned needs;
    };
    const Case cases[] = {
        {"bench along the only free row", BenchThatMustTurn(), Bit(Mechanic::Turn)},
        {"stool under a desk in the corner", MakeProblem({2, 2, 2}, cornerOnly, {desk, stool}),
         Bit(Mechanic::Hole) | Bit(Mechanic::TallAgainstWall)},
        // One floor cell and the top of a chest.
        {"stool on a chest",
         MakeProblem({2, 2, 2},
                     {{true, {{1, 0, 0}}},
                      {false, {{0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}}}},
                     {stool, stool}),
         Bit(Mechanic::Surface)},
        // Two free columns, one in the corner and one in the middle of the room.
        {"wardrobes in the corner and the middle",
         MakeProblem({3, 2, 3},
                     {{false, Box({1, 0, 0}, {2, 1, 0})},
                      {false, Box({0, 0, 1}, {0, 1, 2})},
                      {false, Box({2, 0, 1}, {2, 1, 2})},
                      {false, Box({1, 0, 2}, {1, 1, 2})}},
                     {wardrobe, wardrobe}),
         Bit(Mechanic::TallAgainstWall)},
        {"table and stool", MakeProblem({3, 1, 3}, {}, {MakeItem("Table", {2, 1, 2}), stool}), 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelMeasures measures = LevelMeasures::Of(c.problem, 20, 5);
        ASSERT_EQ(measures.outcome, SolveOutcome::Solved);
        EXPECT_EQ(measures.needs, c.needs);
        EXPECT_EQ(measures.unsure, 0u);
        for (const Mechanic mechanic : kMechanics) {
            EXPECT_EQ(measures.Needs(mechanic), (c.needs & Bit(mechanic)) != 0) << NameOf(mechanic);
        }
    }
}

TEST(LevelMeasures, CountsTheItemsThatOnlyHangOnAWall) {
    const LevelProblem problem = MakeProblem(
        {3, 2, 3}, {},
        {MakeItem("Painting", {1, 1, 2}, CanPlaceOptions::LeftWall),
         MakeItem("Mirror", {1, 1, 1}, CanPlaceOptions::All), MakeItem("Stool", {1, 1, 1})});
    EXPECT_EQ(LevelMeasures::Of(problem, 10, 1).wallItems, 1);
}

// The oracle agrees with a full search on every first drop, and a budget too small to decide
// answers Unknown rather than unsolvable.
TEST(LevelOracle, AgreesWithTheSolverAndAdmitsWhatItCannotDecide) {
    const LevelProblem problem = BenchesInARow();
    LevelOracle oracle(problem);
    const LevelSolver solver(problem, {2'000'000, 1});
    for (int item = 0; item < 3; ++item) {
        for (int c = 0; c < static_cast<int>(problem.Items()[item].candidates.size()); ++c) {
            const auto cells = problem.Cells(item, c);
            std::vector<int> rest;
            for (int other = 0; other < 3; ++other)
                if (other != item) rest.push_back(other);
            const std::uint64_t remaining = 0b111 & ~(std::uint64_t{1} << item);
            EXPECT_EQ(oracle.CanFinish(remaining, cells), solver.Solve(rest, cells).outcome)
                << item << " " << c;
        }
    }
    EXPECT_EQ(oracle.Unknowns(), 0);

    LevelOracle starved(problem, 1);
    const std::vector<std::uint64_t> empty(static_cast<std::size_t>(problem.Words()), 0);
    EXPECT_EQ(starved.CanFinish(0b111, empty), SolveOutcome::Unknown);
    EXPECT_EQ(starved.Unknowns(), 1);
}

}  // namespace
}  // namespace game::solver_test
