#include "game/InGame/Solver/LevelOracle.h"

#include <algorithm>
#include <bit>

#include "engine/core/Assert.h"

namespace game {

namespace {

// Enough for every state a level's measures meet, small enough for the check's memory.
constexpr std::size_t kMaxProven = 500'000;

bool Overlaps(std::span<const std::uint64_t> a, const std::vector<std::uint64_t>& b) {
    for (std::size_t word = 0; word < a.size(); ++word) {
        if ((a[word] & b[word]) != 0) return true;
    }
    return false;
}

void Toggle(std::span<const std::uint64_t> cells, std::vector<std::uint64_t>& filled) {
    for (std::size_t word = 0; word < cells.size(); ++word) filled[word] ^= cells[word];
}

}  // namespace

std::size_t LevelOracle::KeyHash::operator()(const std::vector<std::uint64_t>& key) const noexcept {
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
    for (const std::uint64_t word : key) {
        hash ^= word + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
        hash *= 0xBF58476D1CE4E5B9ULL;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 31));
}

LevelOracle::LevelOracle(const LevelProblem& problem, std::int64_t nodeBudget)
    : _problem(&problem),
      _nodeBudget(nodeBudget),
      _kindMembers(problem.Items().size()),
      _filled(static_cast<std::size_t>(problem.Words()), 0) {
    NOOK_ASSERT(problem.Items().size() <= kMaxItems, "the oracle takes at most 64 items");
    const auto& items = problem.Items();
    for (std::size_t id = 0; id < items.size() && id < kMaxItems; ++id) {
        for (std::size_t other = 0; other < items.size() && other < kMaxItems; ++other) {
            if (items[other].kind == items[id].kind)
                _kindMembers[id].push_back(static_cast<int>(other));
        }
    }
}

std::uint64_t LevelOracle::Canonical(std::uint64_t remaining) const noexcept {
    std::uint64_t canonical = 0;
    for (std::uint64_t bits = remaining; bits != 0; bits &= bits - 1) {
        const auto id = static_cast<std::size_t>(std::countr_zero(bits));
        const std::vector<int>& members = _kindMembers[id];
        // The n-th remaining member of a kind becomes its n-th last member.
        int before = 0;
        for (const int member : members) {
            if (member < static_cast<int>(id) && (remaining >> member & 1U) != 0) ++before;
        }
        int left = 0;
        for (const int member : members) left += static_cast<int>(remaining >> member & 1U);
        const int slot = static_cast<int>(members.size()) - left + before;
        canonical |= std::uint64_t{1} << members[static_cast<std::size_t>(slot)];
    }
    return canonical;
}

SolveOutcome LevelOracle::CanFinish(std::uint64_t remaining,
                                    std::span<const std::uint64_t> filled) {
    _filled.assign(filled.begin(), filled.end());
    _filled.resize(static_cast<std::size_t>(_problem->Words()), 0);
    _questionNodes = 0;
    const SolveOutcome outcome = Visit(Canonical(remaining));
    if (outcome == SolveOutcome::Unknown) ++_unknowns;
    return outcome;
}

SolveOutcome LevelOracle::Visit(std::uint64_t remaining) {
    if (remaining == 0) return SolveOutcome::Solved;
    _key = _filled;
    _key.push_back(remaining);
    if (const auto known = _proven.find(_key); known != _proven.end()) {
        return known->second ? SolveOutcome::Solved : SolveOutcome::Unsolvable;
    }
    const auto remember = [&](bool solvable) {
        _key = _filled;
        _key.push_back(remaining);
        if (_proven.size() < kMaxProven) _proven.emplace(_key, solvable);
        return solvable ? SolveOutcome::Solved : SolveOutcome::Unsolvable;
    };

    // The lowest remaining member of each kind stands for it; the kind with the fewest free
    // candidates goes next, and one with fewer than its members is a dead end.
    int next = -1;
    std::vector<int> options;
    std::vector<int> scratch;
    for (std::uint64_t bits = remaining; bits != 0; bits &= bits - 1) {
        const int item = std::countr_zero(bits);
        const std::vector<int>& members = _kindMembers[static_cast<std::size_t>(item)];
        if (std::any_of(members.begin(), members.end(), [&](int member) {
                return member < item && (remaining >> member & 1U) != 0;
            })) {
            continue;
        }
        int left = 0;
        for (const int member : members) left += static_cast<int>(remaining >> member & 1U);
        const auto count =
            static_cast<int>(_problem->Items()[static_cast<std::size_t>(item)].candidates.size());
        scratch.clear();
        for (int c = 0; c < count; ++c) {
            if (!Overlaps(_problem->Cells(item, c), _filled)) scratch.push_back(c);
        }
        if (static_cast<int>(scratch.size()) < left) return remember(false);
        if (next < 0 || scratch.size() < options.size()) {
            next = item;
            options.swap(scratch);
        }
    }

    const std::uint64_t rest = remaining & ~(std::uint64_t{1} << next);
    for (const int candidate : options) {
        if (++_questionNodes > _nodeBudget) return SolveOutcome::Unknown;
        ++_nodes;
        const std::span<const std::uint64_t> cells = _problem->Cells(next, candidate);
        Toggle(cells, _filled);
        const SolveOutcome outcome = Visit(rest);
        Toggle(cells, _filled);
        if (outcome == SolveOutcome::Solved) return remember(true);
        if (outcome == SolveOutcome::Unknown) return SolveOutcome::Unknown;
    }
    return remember(false);
}

}  // namespace game
