#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "game/InGame/Solver/LevelSolver.h"
#include "game/InGame/Solver/LevelTidiness.h"
#include "tests/game/InGame/Solver/SolverFixtures.h"

namespace game::solver_test {
namespace {

using engine::Vector3Int;

std::vector<int> AllItems(const LevelProblem& problem) {
    std::vector<int> items(problem.Items().size());
    std::iota(items.begin(), items.end(), 0);
    return items;
}

const LevelProblem::Candidate& Chosen(const LevelProblem& problem, const SolveResult& result,
                                      int item) {
    return problem.Items()[static_cast<std::size_t>(item)]
        .candidates[static_cast<std::size_t>(result.choice[static_cast<std::size_t>(item)])];
}

// Each rule of the score on a room whose first solution breaks it: the first solution scores
// at least the rule's weight (or the share of it the rule gives), the tidiest one keeps the rule
// and scores 0.
TEST(LevelTidiness, TheTidiestSolutionKeepsEachRuleTheFirstOneBreaks) {
    const auto bookshelf = MakeItem("Bookshelf", {1, 3, 1});
    const auto stool = MakeItem("Stool", {1, 1, 1});
    // The drop cells of the tidiest solution, by item.
    using Keeps = std::function<bool(const std::vector<Vector3Int>&)>;
    struct Case {
        std::string rule;
        LevelProblem problem;
        double firstScore;
        Keeps keeps;
    };
    const Case cases[] = {
        // The rug goes first (fewest places), and the first free cell leaves the bookshelf,
        // whose back is to the right wall, two cells off it.
        {"tall piece against its wall",
         MakeProblem({3, 3, 3}, {}, {MakeItem("Rug", {2, 1, 2}), bookshelf}),
         LevelTidiness::kTallOffWall, [](const auto& cubes) { return cubes[1].z == 0; }},
        {"wall piece above the floor row",
         MakeProblem({2, 2, 2}, {}, {MakeItem("Painting", {1, 1, 1}, CanPlaceOptions::LeftWall)}),
         LevelTidiness::kHungLow, [](const auto& cubes) { return cubes[0].y == 1; }},
        // A one-cell-deep room whose left wall is a door.
        {"nothing in front of a door", MakeProblem({3, 1, 1}, {{false, {{0, 0, 0}}}}, {stool}),
         LevelTidiness::kBlocksOpening, [](const auto& cubes) { return cubes[0].x == 2; }},
        // A row of cells along i: the bookshelf, placed second, stands right between the stool
        // and the camera and covers one of the stool's three faces.
        {"nothing hidden behind a taller piece", MakeProblem({3, 3, 1}, {}, {stool, bookshelf}),
         LevelTidiness::kHidden / 3.0,
         [](const auto& cubes) { return cubes[1].x != cubes[0].x + 1; }},
        // A solid column in front of the room's back corner.
        {"nothing hidden behind solid furniture",
         MakeProblem({3, 2, 2}, {{true, Box({1, 0, 0}, {1, 1, 0})}}, {stool}),
         LevelTidiness::kHidden / 3.0,
         [](const auto& cubes) {
             return cubes[0] != Vector3Int{0, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const SolveResult first = LevelSolver(c.problem, {1'000, 1}).Solve();
        ASSERT_EQ(first.outcome, SolveOutcome::Solved);
        EXPECT_GE(LevelTidiness::Score(c.problem, first.choice), c.firstScore - 1e-9);

        const SolveResult tidiest = LevelTidiness::Tidiest(c.problem, AllItems(c.problem), {});
        ASSERT_EQ(tidiest.outcome, SolveOutcome::Solved);
        EXPECT_FALSE(tidiest.solutionsCapped) << "searched to the end";
        EXPECT_EQ(LevelTidiness::Score(c.problem, tidiest.choice), 0.0);
        EXPECT_EQ(tidiest.cost, 0.0);
        std::vector<Vector3Int> cubes;
        for (int item = 0; item < static_cast<int>(c.problem.Items().size()); ++item) {
            cubes.push_back(Chosen(c.problem, tidiest, item).cube);
        }
        EXPECT_TRUE(c.keeps(cubes));
    }
}

// With a piece already standing, the rest is placed where it looks best next to it: the stool
// goes in front of the bookshelf rather than behind it, where the first free cell is.
TEST(LevelTidiness, CompletesALevelAroundThePiecesStanding) {
    const LevelProblem problem = MakeProblem(
        {3, 3, 1}, {}, {MakeItem("Stool", {1, 1, 1}), MakeItem("Bookshelf", {1, 3, 1})});
    const auto& shelf = problem.Items()[1].candidates;
    const auto middle = std::find_if(shelf.begin(), shelf.end(), [](const auto& candidate) {
        return candidate.cube == Vector3Int{1, 0, 0};
    });
    ASSERT_NE(middle, shelf.end());
    const std::vector<int> placed{-1, static_cast<int>(middle - shelf.begin())};
    const std::vector<int> stool{0};

    const SolveResult first = LevelSolver(problem).Solve(stool, problem.Cells(1, placed[1]));
    ASSERT_EQ(first.outcome, SolveOutcome::Solved);
    EXPECT_EQ(Chosen(problem, first, 0).cube, (Vector3Int{0, 0, 0}));

    const SolveResult tidiest = LevelTidiness::Tidiest(problem, stool, placed);
    ASSERT_EQ(tidiest.outcome, SolveOutcome::Solved);
    EXPECT_EQ(tidiest.choice[1], -1) << "the piece standing is not moved";
    EXPECT_EQ(Chosen(problem, tidiest, 0).cube, (Vector3Int{2, 0, 0}));
}

// An objective of made-up costs, compared with every arrangement tried by hand: the least cost
// comes out, also with interchangeable items, whose candidates are tried in cost order.
TEST(LevelSolver, SolveBestFindsTheArrangementOfLeastCost) {
    // By kind, not by id: copies of an item are interchangeable in the costs too.
    struct Costs final : SolveObjective {
        explicit Costs(const LevelProblem& p) : problem(&p) {}
        [[nodiscard]] int Kind(int item) const { return problem->Items()[item].kind; }
        double CandidateCost(int item, int candidate) const override {
            return static_cast<double>((Kind(item) * 7 + candidate * 5) % 11);
        }
        double PairCost(int item, int candidate, int other, int otherCandidate) const override {
            return static_cast<double>((Kind(item) + candidate * otherCandidate + Kind(other)) % 3);
        }
        const LevelProblem* problem;
    };
    const auto stool = MakeItem("Stool", {1, 1, 1});
    const LevelProblem problem =
        MakeProblem({3, 1, 3}, {}, {stool, MakeItem("Bench", {2, 1, 1}), stool});
    const Costs costs(problem);

    double least = 1e9;
    std::vector<int> choice(3, -1);
    const std::function<void(int)> tryAll = [&](int item) {
        if (item == 3) {
            double cost = 0.0;
            for (int a = 0; a < 3; ++a) {
                cost += costs.CandidateCost(a, choice[a]);
                for (int b = a + 1; b < 3; ++b) cost += costs.PairCost(a, choice[a], b, choice[b]);
            }
            least = std::min(least, cost);
            return;
        }
        for (int c = 0; c < static_cast<int>(problem.Items()[item].candidates.size()); ++c) {
            bool free = true;
            for (int other = 0; other < item; ++other) {
                const auto mine = problem.Cells(item, c);
                const auto theirs = problem.Cells(other, choice[other]);
                for (std::size_t word = 0; word < mine.size(); ++word) {
                    free = free && (mine[word] & theirs[word]) == 0;
                }
            }
            if (!free) continue;
            choice[item] = c;
            tryAll(item + 1);
        }
        choice[item] = -1;
    };
    tryAll(0);

    const SolveResult best = LevelSolver(problem).SolveBest(
        AllItems(problem), std::vector<std::uint64_t>(problem.Words()), costs);
    ASSERT_EQ(best.outcome, SolveOutcome::Solved);
    EXPECT_FALSE(best.solutionsCapped);
    EXPECT_EQ(best.cost, least);
    double cost = 0.0;
    for (int a = 0; a < 3; ++a) {
        cost += costs.CandidateCost(a, best.choice[a]);
        for (int b = a + 1; b < 3; ++b)
            cost += costs.PairCost(a, best.choice[a], b, best.choice[b]);
    }
    EXPECT_EQ(cost, least) << "the cost reported is the one of the arrangement chosen";
}

}  // namespace
}  // namespace game::solver_test
