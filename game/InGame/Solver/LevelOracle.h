#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "game/InGame/Solver/LevelProblem.h"
#include "game/InGame/Solver/LevelSolver.h"

namespace game {

// Whether a partly furnished level can still be finished. It remembers every state it has
// proven either way (the cells taken and which kinds of item are left), so the many questions
// the measures ask about one level share their work: a state met again, in another play-out
// or below another first drop, costs one look-up. Each question has its own node budget; a
// question the budget cuts short is answered Unknown and nothing unproven is remembered, so
// the answers depend only on the problem and the order of the questions.
class LevelOracle {
public:
    static constexpr std::int64_t kNodeBudget = 200'000;
    // At most this many items: the items left are a bit set.
    static constexpr std::size_t kMaxItems = 64;

    explicit LevelOracle(const LevelProblem& problem, std::int64_t nodeBudget = kNodeBudget);

    // `remaining` has a bit per item id still to place, `filled` the problem's words of cells
    // taken. Solved when the remaining items fit around them, Unsolvable when proven they do
    // not, Unknown when the budget ran out first.
    [[nodiscard]] SolveOutcome CanFinish(std::uint64_t remaining,
                                         std::span<const std::uint64_t> filled);

    // Nodes visited over all questions, and questions answered Unknown.
    [[nodiscard]] std::int64_t Nodes() const noexcept { return _nodes; }
    [[nodiscard]] int Unknowns() const noexcept { return _unknowns; }

private:
    struct KeyHash {
        std::size_t operator()(const std::vector<std::uint64_t>& key) const noexcept;
    };

    // Interchangeable items leave the same state whichever of them is placed: the kinds' counts,
    // as the last members of each kind.
    [[nodiscard]] std::uint64_t Canonical(std::uint64_t remaining) const noexcept;
    [[nodiscard]] SolveOutcome Visit(std::uint64_t remaining);

    const LevelProblem* _problem;
    std::int64_t _nodeBudget;
    std::int64_t _questionNodes{0};
    std::int64_t _nodes{0};
    int _unknowns{0};
    // Per item id, the ids of its kind in ascending order.
    std::vector<std::vector<int>> _kindMembers;
    std::vector<std::uint64_t> _filled;
    std::vector<std::uint64_t> _key;
    std::unordered_map<std::vector<std::uint64_t>, bool, KeyHash> _proven;
};

}  // namespace game
