#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/InGame/Solver/LevelLookRules.h"
#include "tests/game/InGame/Solver/SolverFixtures.h"

namespace game::solver_test {
namespace {

using engine::Vector3Int;

// A 1 x 2 x 2 room: a left wall two cells wide and two rows high, in a room one cell deep.
TEST(LevelLookRules, RefusesAWallPieceEverySolutionHangsInTheFloorRow) {
    const auto shelf = MakeItem("Shelf", {1, 1, 2}, CanPlaceOptions::LeftWall);
    const auto mirror =
        MakeItem("Mirror", {1, 2, 1}, CanPlaceOptions::Floor | CanPlaceOptions::LeftWall);
    const std::vector<InitialObject> windowAbove{{false, Box({0, 1, 0}, {0, 1, 1})}};
    struct Case {
        std::string name;
        LevelProblem problem;
        std::vector<int> refused;
    };
    const Case cases[] = {
        {"a window takes the row above", MakeProblem({1, 2, 2}, windowAbove, {shelf}), {0}},
        {"a piece as tall as the wall",
         MakeProblem({1, 2, 2}, {}, {MakeItem("Tapestry", {1, 2, 1}, CanPlaceOptions::LeftWall)}),
         {0}},
        {"room above the floor row", MakeProblem({1, 2, 2}, {}, {shelf}), {}},
        // Two shelves, one row each: either copy can be the high one.
        {"copies sharing two rows", MakeProblem({1, 2, 2}, {}, {shelf, shelf}), {}},
        // Two kinds sharing two rows: each can hang high in some solution.
        {"two pieces sharing two rows",
         MakeProblem({1, 2, 2}, {},
                     {shelf, MakeItem("Cabinet", {1, 1, 2}, CanPlaceOptions::LeftWall)}),
         {}},
        // Standing on the floor against the wall is no hanging.
        {"a piece that stands", MakeProblem({1, 2, 2}, {}, {mirror}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelLookRules::HungOnlyAtFloorHeight(c.problem), c.refused);
    }
}

// A two-cell room three rows high with a one-high built-in against both walls in its corner.
TEST(LevelLookRules, FindsAPieceThatCanStandWithItsTopAboveTheWalls) {
    const std::vector<InitialObject> ledge{{true, {{0, 0, 0}}}};
    struct Case {
        std::string name;
        int height;
        int rowsAbove;  // 0 for none
    };
    const Case cases[] = {
        {"three high on the ledge", 3, 1}, {"two high on the ledge", 2, 0}, {"one high", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelProblem problem =
            MakeProblem({2, 3, 1}, ledge, {MakeItem("Cabinet", {1, c.height, 1})});
        const std::vector<LevelLookRules::Rise> rises = LevelLookRules::RisingAboveWalls(problem);
        if (c.rowsAbove == 0) {
            EXPECT_TRUE(rises.empty());
            continue;
        }
        ASSERT_EQ(rises.size(), 1u);
        EXPECT_EQ(rises[0].item, 0);
        EXPECT_EQ(rises[0].cube, (Vector3Int{0, 1, 0}));
        EXPECT_EQ(rises[0].rowsAbove, c.rowsAbove);
    }
}

}  // namespace
}  // namespace game::solver_test
