/*
 * Tests the level generator on one small bedroom, checking its output by separate means instead of
 * relying on the figures it reports. Bedroom holds the furniture and turns a generated level back
 * into a LevelProblem, which the solver and LevelMeasures then examine afresh. Asking supplies the
 * options, with fixed seeds so that a run can be repeated exactly. A level refers to furniture by
 * index into the pool, and its arrangement holds one candidate index per piece in the same order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/InGame/Solver/LevelGenerator.h"
#include "game/InGame/Solver/LevelSolver.h"
#include "tests/game/InGame/Solver/SolverFixtures.h"

namespace game::solver_test {
namespace {

using engine::Vector3Int;

// A 4 x 3 x 4 bedroom: a low built-in chest against the left wall, a window above it and a door
// in the right wall.
const Vector3Int kRoom{4, 3, 4};
// The flag tells whether the object has volume; the two without it are the openings. The left wall
// is the side at x = 0 and the right wall the side at z = 0.
const std::vector<InitialObject> kFixed{
    {true, {{0, 0, 1}, {0, 0, 2}}},
    {false, Box({0, 1, 1}, {0, 2, 2})},
    {false, {{3, 0, 0}, {3, 1, 0}}},
};

struct Bedroom {
    std::vector<std::shared_ptr<const ItemData>> items{
        MakeItem("Bed", {2, 1, 3}),
        MakeItem("Wardrobe", {2, 3, 1}),
        MakeItem("Dresser", {2, 1, 1}),
        MakeItem("Nightstand", {1, 1, 1}),
        MakeItem("Chair", {1, 1, 1}),
        MakeItem("Painting", {1, 1, 2}, CanPlaceOptions::LeftWall),
        MakeItem("Shelf", {2, 1, 1}, CanPlaceOptions::RightWall),
    };
    // Holds plain pointers into items, so items must be declared first and the Bedroom must
    // outlive the problems built from it.
    std::vector<LevelGenerator::Piece> pool{
        {items[0].get()},    {items[1].get()}, {items[2].get()}, {items[3].get(), 2},
        {items[4].get(), 2}, {items[5].get()}, {items[6].get()}};

    // Keeps the order of level.pieces, so that item id and arrangement index agree: pieces {3, 0}
    // make the nightstand item 0 and the bed item 1.
    [[nodiscard]] LevelProblem ProblemOf(const LevelGenerator::Level& level) const {
        std::vector<const ItemData*> raw;
        for (const int piece : level.pieces)
            raw.push_back(pool[static_cast<std::size_t>(piece)].item);
        return LevelProblem::Build(GridModel::ForRoom(kRoom, kFixed), raw);
    }
};

// Sets only the lower end of the decisions band; the seed drives generation, while measureSeed and
// playOuts are reused by the tests to measure again.
LevelGenerator::Options Asking(double decisions) {
    LevelGenerator::Options options;
    options.band.decisions.low = decisions;
    options.band.minItems = 3;
    options.seed = 7;
    options.attempts = 30;
    options.playOuts = 100;
    options.measureSeed = 5;
    return options;
}

TEST(LevelGenerator, KeepsOneCellInFrontOfEachWindowAndDoorClear) {
    // Each opening cell asks for its neighbour one step into the room: window cell (0, 1, 2) for
    // (1, 1, 2), door cell (3, 0, 0) for (3, 0, 1). The vectors are compared in order, so the
    // expected cells follow the grid's index order.
    const std::vector<bool> clear = LevelGenerator::KeptClear(kRoom, kFixed);
    const GridModel grid(kRoom);
    std::vector<Vector3Int> kept;
    for (int index = 0; index < grid.CellCount(); ++index) {
        if (clear[static_cast<std::size_t>(index)]) kept.push_back(grid.CellAt(index));
    }
    // In front of the window (left wall, rows 1 and 2) and of the door (right wall, rows 0, 1);
    // the chest below the window has volume and asks for nothing.
    const std::vector<Vector3Int> expected{{1, 1, 1}, {1, 1, 2}, {1, 2, 1},
                                           {1, 2, 2}, {3, 0, 1}, {3, 1, 1}};
    EXPECT_EQ(kept, expected);
}

// The level comes out proven, in the band when measured again, grown from a tidy arrangement
// that solves it.
TEST(LevelGenerator, WritesAProvenLevelThatMeasuresInTheBandAgain) {
    const Bedroom bedroom;
    const LevelGenerator::Options options = Asking(0.5);
    const auto level = LevelGenerator::Generate(kRoom, kFixed, bedroom.pool, options);
    ASSERT_TRUE(level.has_value());
    const LevelProblem problem = bedroom.ProblemOf(*level);
    EXPECT_EQ(LevelSolver(problem).Solve().outcome, SolveOutcome::Solved);
    // The same play-outs and seed as in generation repeat the same random games, which is why the
    // decisions can be compared exactly below.
    const LevelMeasures again = LevelMeasures::Of(problem, options.playOuts, options.measureSeed);
    EXPECT_TRUE(options.band.Contains(again, static_cast<int>(level->pieces.size())));
    EXPECT_GE(again.decisions, 0.5);
    EXPECT_EQ(again.decisions, level->measures.decisions);

    const GridModel& grid = problem.Model();
    const std::vector<bool> clear = LevelGenerator::KeptClear(kRoom, kFixed);
    std::vector<int> taken(static_cast<std::size_t>(grid.CellCount()), 0);
    ASSERT_EQ(level->arrangement.size(), level->pieces.size());
    for (std::size_t id = 0; id < level->pieces.size(); ++id) {
        const int candidate = level->arrangement[id];
        // The candidate is used as an index next, so a negative one, meaning an item left
        // unplaced, has to stop the test here.
        ASSERT_GE(candidate, 0) << "item " << id;
        const auto& item = problem.Items()[id];
        const ItemPose& pose = item.poses[static_cast<std::size_t>(
            item.candidates[static_cast<std::size_t>(candidate)].pose)];
        // Starts one above the top row, 2, so the first cell already lowers it.
        int lowest = kRoom.y;
        for (const int cell : problem.FlatIndexes(problem.Cells(static_cast<int>(id), candidate))) {
            // The increment yields the count before this item, so the first item on a cell reads 0
            // and a second one reads 1 and fails.
            EXPECT_EQ(taken[static_cast<std::size_t>(cell)]++, 0) << "item " << id << " overlaps";
            EXPECT_FALSE(clear[static_cast<std::size_t>(cell)])
                << item.name << " blocks an opening";
            lowest = std::min(lowest, grid.CellAt(cell).y);
        }
        // A pose without the Floor flag hangs on a wall and must keep out of row 0.
        if (!HasFlag(pose.options, CanPlaceOptions::Floor)) {
            EXPECT_GE(lowest, 1) << item.name << " hangs at floor height";
        }
    }
}

TEST(LevelGenerator, TheSameSeedGivesTheSameLevelAndABandOutOfReachGivesNone) {
    const Bedroom bedroom;
    const auto first = LevelGenerator::Generate(kRoom, kFixed, bedroom.pool, Asking(0.5));
    const auto second = LevelGenerator::Generate(kRoom, kFixed, bedroom.pool, Asking(0.5));
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(first->pieces, second->pieces);
    EXPECT_EQ(first->arrangement, second->arrangement);
    EXPECT_EQ(first->attempt, second->attempt);

    // No level reaches 50 decisions, so the attempts run out and the result is empty, not the
    // closest try; three attempts keep this short.
    LevelGenerator::Options impossible = Asking(50.0);
    impossible.attempts = 3;
    EXPECT_FALSE(LevelGenerator::Generate(kRoom, kFixed, bedroom.pool, impossible).has_value());
}

TEST(LevelGenerator, AskedForAMechanicItsLevelNeedsIt) {
    const Bedroom bedroom;
    // A lower bound of 0 decisions leaves the needed mechanic as the demand under test.
    LevelGenerator::Options options = Asking(0.0);
    options.band.needs = Bit(Mechanic::Turn);
    const auto level = LevelGenerator::Generate(kRoom, kFixed, bedroom.pool, options);
    ASSERT_TRUE(level.has_value());
    EXPECT_TRUE(LevelMeasures::Of(bedroom.ProblemOf(*level), options.playOuts, options.measureSeed)
                    .Needs(Mechanic::Turn));
}

}  // namespace
}  // namespace game::solver_test
