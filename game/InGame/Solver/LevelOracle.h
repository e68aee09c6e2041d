#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/InGame/Solver/LevelProblem.h"
#include "game/InGame/Solver/LevelSolver.h"

namespace game {

// Whether a partly furnished level can still be finished. It remembers every state it has
// proven either way (the cells taken and how many of each kind of item are left), and the last
// few solutions it found: a state met again, in another play-out or below another first drop,
// costs one look-up, and a state around which a remembered solution's items still fit costs a
// few cell tests. Each question has its own node budget; a question the budget cuts short is
// answered Unknown and nothing unproven is remembered, so the answers depend only on the
// problem and the order of the questions.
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
    // A proven state's slot: empty, unsolvable, or solvable with the move a solution makes
    // from it.
    static constexpr std::uint32_t kEmpty = 0;
    static constexpr std::uint32_t kUnsolvable = 1;
    struct Move {
        int item{0};
        int candidate{0};
    };
    // A solution of some state: the candidates of its items, by kind.
    using Witness = std::vector<Move>;

    // Interchangeable items leave the same state whichever of them is placed: the kinds' counts,
    // as the last members of each kind.
    [[nodiscard]] std::uint64_t Canonical(std::uint64_t remaining) const noexcept;
    [[nodiscard]] SolveOutcome Visit(std::uint64_t remaining, std::size_t depth);
    [[nodiscard]] bool Overlaps(int item, int candidate) const noexcept;
    [[nodiscard]] bool WitnessFits(std::uint64_t remaining);
    void RememberWitness(std::uint64_t remaining);

    // The memo: open addressing over keys of the filled words and the remaining bits.
    void KeyOf(std::uint64_t remaining);
    [[nodiscard]] std::size_t SlotOf() const noexcept;
    [[nodiscard]] std::uint32_t Recall(std::uint64_t remaining);
    void Remember(std::uint64_t remaining, std::uint32_t value);
    void Grow();

    const LevelProblem* _problem;
    std::int64_t _nodeBudget;
    std::int64_t _questionNodes{0};
    std::int64_t _nodes{0};
    int _unknowns{0};
    std::size_t _words{1};
    // Per item id, the ids of its kind in ascending order.
    std::vector<std::vector<int>> _kindMembers;
    std::vector<std::uint64_t> _filled;
    // Per search depth, the free candidates being tried.
    std::vector<std::vector<int>> _options;
    std::vector<int> _scratch;

    std::vector<std::uint64_t> _key;
    std::vector<std::uint64_t> _keys;
    std::vector<std::uint32_t> _values;
    std::size_t _size{0};
    std::size_t _maxSlots{0};

    // Most recently useful first.
    std::vector<Witness> _witnesses;
};

}  // namespace game
