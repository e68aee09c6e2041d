#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "game/InGame/Solver/LevelProblem.h"

namespace game {

enum class SolveOutcome {
    Solved,      // every item has a candidate and no two share a cell
    Unsolvable,  // the whole search found none
    Unknown,     // the node limit ran out before either
};

struct SolveResult {
    SolveOutcome outcome{SolveOutcome::Unknown};
    // Per item of the problem: the chosen candidate of the first solution, -1 for items that
    // were not asked for (and for all of them unless solved).
    std::vector<int> choice;
    // Candidates tried: the search effort.
    std::int64_t nodes{0};
    // Distinct solutions found, up to the cap; swaps of interchangeable items count once; a
    // lower bound when `solutionsCapped`: the cap was reached or the node limit ran out.
    std::int64_t solutions{0};
    bool solutionsCapped{false};
    // For LevelSolver::SolveBest: the cost of the chosen solution.
    double cost{0.0};
};

// What LevelSolver::SolveBest minimises: a cost for each chosen candidate and one for each pair
// of chosen candidates of two items, both 0 or more, summed over the items of a solution.
class SolveObjective {
public:
    virtual ~SolveObjective() = default;
    [[nodiscard]] virtual double CandidateCost(int item, int candidate) const = 0;
    // Once per pair of items, in either order.
    [[nodiscard]] virtual double PairCost(int item, int candidate, int other,
                                          int otherCandidate) const = 0;
};

// Depth-first search over a level's candidates: the item with the fewest candidates still free
// goes next, and interchangeable items take their candidates in ascending order, so each room
// arrangement is met once. Stops at the node limit or when the solution cap is reached.
class LevelSolver {
public:
    struct Limits {
        std::int64_t nodeLimit{2'000'000};
        // 1 stops at the first solution.
        std::int64_t solutionCap{10'000};
    };

    explicit LevelSolver(const LevelProblem& problem) : _problem(&problem) {}
    LevelSolver(const LevelProblem& problem, Limits limits) : _problem(&problem), _limits(limits) {}

    // Every item, in the room with only its fixed objects.
    [[nodiscard]] SolveResult Solve() const;
    // These items, with the cells in `filled` (a bit set of the problem's words) already taken
    // and the candidates in `excluded` (item, candidate) left out.
    [[nodiscard]] SolveResult Solve(std::span<const int> items,
                                    std::span<const std::uint64_t> filled,
                                    std::span<const std::pair<int, int>> excluded = {}) const;
    // The number of distinct solutions of the whole level, estimated from random paths down
    // this search's tree (Knuth's estimator: unbiased, its spread grows with the tree's
    // unevenness). Seeded; the limits do not apply.
    [[nodiscard]] double EstimateSolutions(int probes, std::uint64_t seed) const;
    // The same search, choosing the solution of least cost it meets (branch and bound): every
    // item tries its cheapest candidates first, and a branch is cut once its cost, with the
    // least each item still off the room could add by its own candidates, reaches the best
    // found. The least of all solutions when the search ran to its end (`solutionsCapped`
    // false); `solutions` counts the solutions met, not those cut off.
    [[nodiscard]] SolveResult SolveBest(std::span<const int> items,
                                        std::span<const std::uint64_t> filled,
                                        const SolveObjective& objective,
                                        std::span<const std::pair<int, int>> excluded = {}) const;
    // For an unsolvable level: a set of items that cannot all be placed together, from which no
    // item can be left out (each smaller set was solved or not disproved within the limits).
    [[nodiscard]] std::vector<int> ConflictingItems() const;

private:
    const LevelProblem* _problem;
    Limits _limits;
};

}  // namespace game
