/*
 * Decides by depth-first search whether the items still to place fit around the cells taken.
 * CanFinish loads the question into _filled, puts the remaining items in canonical form, tries the
 * remembered solutions, and only then searches with Visit. The memo, the overlap test and the
 * search all read _filled, so a method that toggles cells into it must toggle them out before it
 * returns. _key is scratch for the memo: KeyOf fills it, and SlotOf hashes what it holds.
 */
#include "game/InGame/Solver/LevelOracle.h"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/core/Assert.h"

namespace game {

namespace {

// The memo's memory, whatever the size of the room.
constexpr std::size_t kMemoBytes = std::size_t{64} << 20;
// A power of two, and Grow only doubles it, because probing wraps with a mask of the slot count
// minus one.
constexpr std::size_t kFirstSlots = std::size_t{1} << 12;
// Solutions kept to answer questions without a search.
constexpr std::size_t kWitnesses = 16;

// Exclusive or both places and lifts: a second call with the same cells undoes the first. That
// holds only when the cells were free before, so callers place a candidate after Overlaps has
// ruled out a clash.
void Toggle(std::span<const std::uint64_t> cells, std::vector<std::uint64_t>& filled) {
    for (std::size_t word = 0; word < cells.size(); ++word) filled[word] ^= cells[word];
}

// The item must be from 0 to 63, since a shift by 64 or more is undefined.
std::uint64_t BitOf(int item) {
    return std::uint64_t{1} << item;
}

}  // namespace

// Keeps a pointer to the problem, which must therefore outlive the oracle. Candidates must not
// change either, as the memo and the witnesses store their indexes.
LevelOracle::LevelOracle(const LevelProblem& problem, std::int64_t nodeBudget)
    : _problem(&problem),
      _nodeBudget(nodeBudget),
      _words(static_cast<std::size_t>(problem.Words())),
      _kindMembers(problem.Items().size()),
      _filled(_words, 0) {
    NOOK_ASSERT(problem.Items().size() <= kMaxItems, "the oracle takes at most 64 items");
    const auto& items = problem.Items();
    for (std::size_t id = 0; id < items.size() && id < kMaxItems; ++id) {
        // Running upwards leaves each list in ascending order, which Canonical needs to pick the
        // last members.
        for (std::size_t other = 0; other < items.size() && other < kMaxItems; ++other) {
            if (items[other].kind == items[id].kind)
                _kindMembers[id].push_back(static_cast<int>(other));
        }
    }
    const std::size_t stride = _words + 1;
    // Doubles while the next size still fits the memory limit. With one word of cells a slot takes
    // 2 * 8 + 4 = 20 bytes, so the count stops at 2^21: the next doubling would need about 84
    // million bytes against a limit of about 67 million.
    _maxSlots = kFirstSlots;
    while (_maxSlots * 2 * (stride * sizeof(std::uint64_t) + sizeof(std::uint32_t)) <= kMemoBytes)
        _maxSlots *= 2;
    _keys.assign(kFirstSlots * stride, 0);
    _values.assign(kFirstSlots, kEmpty);
}

// Maps all choices of equally many items per kind to one bit set. With members 1, 4 and 6 of a
// kind and 1 and 4 remaining, two are left: item 1 goes to slot 3 - 2 + 0 = 1, which is item 4,
// and item 4 to slot 2, which is item 6.
std::uint64_t LevelOracle::Canonical(std::uint64_t remaining) const noexcept {
    std::uint64_t canonical = 0;
    for (std::uint64_t bits = remaining; bits != 0; bits &= bits - 1) {
        const auto id = static_cast<std::size_t>(std::countr_zero(bits));
        const std::vector<int>& members = _kindMembers[id];
        // The n-th remaining member of a kind becomes its n-th last member.
        int before = 0;
        int left = 0;
        for (const int member : members) {
            const bool isLeft = (remaining >> member & 1U) != 0;
            left += isLeft ? 1 : 0;
            before += isLeft && member < static_cast<int>(id) ? 1 : 0;
        }
        const int slot = static_cast<int>(members.size()) - left + before;
        canonical |= BitOf(members[static_cast<std::size_t>(slot)]);
    }
    return canonical;
}

bool LevelOracle::Overlaps(int item, int candidate) const noexcept {
    const std::span<const std::uint64_t> cells = _problem->Cells(item, candidate);
    for (std::size_t word = 0; word < _words; ++word) {
        if ((cells[word] & _filled[word]) != 0) return true;
    }
    return false;
}

SolveOutcome LevelOracle::CanFinish(std::uint64_t remaining,
                                    std::span<const std::uint64_t> filled) {
    _filled.assign(filled.begin(), filled.end());
    // A shorter input is padded with free cells and a longer one cut, so that keys keep their
    // fixed length.
    _filled.resize(_words, 0);
    remaining = Canonical(remaining);
    // An answer from a witness spends no nodes and adds nothing to the memo.
    if (WitnessFits(remaining)) return SolveOutcome::Solved;
    _questionNodes = 0;
    const SolveOutcome outcome = Visit(remaining, 0);
    if (outcome == SolveOutcome::Unknown) ++_unknowns;
    if (outcome == SolveOutcome::Solved) RememberWitness(remaining);
    return outcome;
}

// The moves of a witness never overlap each other, being one solution, so those that miss the
// filled cells can be used together. It fits when they cover the count left of each kind; spare
// moves are ignored.
bool LevelOracle::WitnessFits(std::uint64_t remaining) {
    const auto& items = _problem->Items();
    std::array<int, kMaxItems> left{};
    for (std::uint64_t bits = remaining; bits != 0; bits &= bits - 1) {
        ++left[static_cast<std::size_t>(
            items[static_cast<std::size_t>(std::countr_zero(bits))].kind)];
    }
    for (std::size_t w = 0; w < _witnesses.size(); ++w) {
        std::array<int, kMaxItems> fits{};
        for (const Move& move : _witnesses[w]) {
            const auto kind = static_cast<std::size_t>(move.item);
            // Move.item holds a kind here, which is also the id of its first item and so valid for
            // Overlaps. Counting stops at the number left, so equal arrays mean that every item
            // has a place.
            if (left[kind] > fits[kind] && !Overlaps(move.item, move.candidate)) ++fits[kind];
        }
        if (fits != left) continue;
        // The witness that fits is likely to fit the next question too.
        std::rotate(_witnesses.begin(), _witnesses.begin() + static_cast<std::ptrdiff_t>(w),
                    _witnesses.begin() + static_cast<std::ptrdiff_t>(w) + 1);
        return true;
    }
    return false;
}

// Expects _filled and the canonical bits of the question just solved, and replays the stored moves
// from there. Each move must be toggled in before the next Recall, because the filled cells are
// part of the key.
void LevelOracle::RememberWitness(std::uint64_t remaining) {
    // The memo holds the move a solution makes from every solvable state on its way.
    Witness witness;
    std::uint64_t left = remaining;
    while (left != 0) {
        const std::uint32_t value = Recall(left);
        if (value <= kUnsolvable) break;
        // Undoes the packing in Visit: item 5 with candidate 3 is stored as 2 + 5 + 64 * 3 = 199,
        // and 197 gives back 5 as remainder and 3 as quotient.
        const Move move{static_cast<int>((value - 2) % kMaxItems),
                        static_cast<int>((value - 2) / kMaxItems)};
        Toggle(_problem->Cells(move.item, move.candidate), _filled);
        // The kind replaces the item so that the move can serve any member. Members share their
        // candidate numbering, so the toggles below still lift the same cells.
        witness.push_back(
            {_problem->Items()[static_cast<std::size_t>(move.item)].kind, move.candidate});
        left &= ~BitOf(move.item);
    }
    for (const Move& move : witness) Toggle(_problem->Cells(move.item, move.candidate), _filled);
    // A memo too full to hold the whole way gives no witness.
    if (left != 0) return;
    // Newest first; the oldest goes.
    if (_witnesses.size() == kWitnesses) _witnesses.pop_back();
    _witnesses.insert(_witnesses.begin(), std::move(witness));
}

// Needs canonical bits and leaves _filled as it found it on every return. Unknown climbs straight
// to the top without being stored.
SolveOutcome LevelOracle::Visit(std::uint64_t remaining, std::size_t depth) {
    if (remaining == 0) return SolveOutcome::Solved;
    if (const std::uint32_t known = Recall(remaining); known != kEmpty) {
        return known == kUnsolvable ? SolveOutcome::Unsolvable : SolveOutcome::Solved;
    }
    if (_options.size() <= depth) _options.resize(depth + 1);

    // The lowest remaining member of each kind stands for it; the kind with the fewest free
    // candidates goes next, and one with fewer than its members is a dead end.
    int next = -1;
    std::vector<int>& options = _options[depth];
    options.clear();
    for (std::uint64_t bits = remaining; bits != 0; bits &= bits - 1) {
        const int item = std::countr_zero(bits);
        const std::vector<int>& members = _kindMembers[static_cast<std::size_t>(item)];
        int left = 0;
        bool lowest = true;
        for (const int member : members) {
            const bool isLeft = (remaining >> member & 1U) != 0;
            left += isLeft ? 1 : 0;
            lowest = lowest && !(isLeft && member < item);
        }
        if (!lowest) continue;
        const auto count =
            static_cast<int>(_problem->Items()[static_cast<std::size_t>(item)].candidates.size());
        _scratch.clear();
        for (int c = 0; c < count; ++c) {
            if (!Overlaps(item, c)) _scratch.push_back(c);
        }
        // Each item left of the kind needs a free candidate of its own: three items with two free
        // candidates cannot all be placed, whatever the other kinds do.
        if (static_cast<int>(_scratch.size()) < left) {
            Remember(remaining, kUnsolvable);
            return SolveOutcome::Unsolvable;
        }
        // The swap keeps the shorter list without copying; _scratch gets the old one and is
        // cleared for the next kind. On a tie the earlier kind stays.
        if (next < 0 || _scratch.size() < options.size()) {
            next = item;
            options.swap(_scratch);
        }
    }

    // Taking the lowest member left keeps the rest canonical: {4, 6} becomes {6}, still the last
    // of its kind. The recursion need not call Canonical again.
    const std::uint64_t rest = remaining & ~BitOf(next);
    // Indexes _options afresh because a deeper Visit may resize it, which would leave the
    // reference above dangling.
    for (std::size_t i = 0; i < _options[depth].size(); ++i) {
        const int candidate = _options[depth][i];
        if (++_questionNodes > _nodeBudget) return SolveOutcome::Unknown;
        ++_nodes;
        const std::span<const std::uint64_t> cells = _problem->Cells(next, candidate);
        Toggle(cells, _filled);
        const SolveOutcome outcome = Visit(rest, depth + 1);
        // Lifted before the outcome is read, so that Remember builds its key from this state and
        // not from the child's.
        Toggle(cells, _filled);
        if (outcome == SolveOutcome::Solved) {
            // The offset of 2 keeps a move clear of kEmpty and kUnsolvable.
            Remember(remaining, 2 + static_cast<std::uint32_t>(next) +
                                    static_cast<std::uint32_t>(kMaxItems) *
                                        static_cast<std::uint32_t>(candidate));
            return outcome;
        }
        if (outcome == SolveOutcome::Unknown) return outcome;
    }
    // The chosen item must go somewhere and each of its free candidates failed, so this is a proof
    // even though no other kind was tried.
    Remember(remaining, kUnsolvable);
    return SolveOutcome::Unsolvable;
}

void LevelOracle::KeyOf(std::uint64_t remaining) {
    _key.assign(_filled.begin(), _filled.end());
    _key.push_back(remaining);
}

// KeyOf must have run for the state in question. The shift brings high bits down to the low ones,
// which are all that the mask keeps.
std::size_t LevelOracle::SlotOf() const noexcept {
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
    for (const std::uint64_t word : _key) {
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 29;
    }
    return static_cast<std::size_t>(hash) & (_values.size() - 1);
}

// An empty slot ends the probe, which is sound because entries are never removed.
std::uint32_t LevelOracle::Recall(std::uint64_t remaining) {
    KeyOf(remaining);
    const std::size_t stride = _words + 1;
    for (std::size_t slot = SlotOf();; slot = (slot + 1) & (_values.size() - 1)) {
        if (_values[slot] == kEmpty) return kEmpty;
        if (std::equal(_key.begin(), _key.end(),
                       _keys.begin() + static_cast<std::ptrdiff_t>(slot * stride))) {
            return _values[slot];
        }
    }
}

void LevelOracle::Remember(std::uint64_t remaining, std::uint32_t value) {
    // Half empty at most, so that every probe ends.
    if ((_size + 1) * 2 > _values.size()) {
        // A full memo drops new states without a word; answers stay right, but such a state may be
        // searched again.
        if (_values.size() >= _maxSlots) return;
        Grow();
    }
    KeyOf(remaining);
    const std::size_t stride = _words + 1;
    for (std::size_t slot = SlotOf();; slot = (slot + 1) & (_values.size() - 1)) {
        const auto at = _keys.begin() + static_cast<std::ptrdiff_t>(slot * stride);
        if (_values[slot] == kEmpty) {
            std::copy(_key.begin(), _key.end(), at);
            _values[slot] = value;
            ++_size;
            return;
        }
        if (std::equal(_key.begin(), _key.end(), at)) return;
    }
}

// Every slot depends on the table size, so each entry is hashed again after the swap. Keys are
// distinct, so the first empty slot will do without a comparison. SlotOf reads _key, which is
// borrowed here and restored at the end.
void LevelOracle::Grow() {
    const std::size_t stride = _words + 1;
    std::vector<std::uint64_t> keys(_keys.size() * 2, 0);
    std::vector<std::uint32_t> values(_values.size() * 2, kEmpty);
    keys.swap(_keys);
    values.swap(_values);
    const std::vector<std::uint64_t> key = _key;
    for (std::size_t slot = 0; slot < values.size(); ++slot) {
        if (values[slot] == kEmpty) continue;
        const auto from = keys.begin() + static_cast<std::ptrdiff_t>(slot * stride);
        _key.assign(from, from + static_cast<std::ptrdiff_t>(stride));
        std::size_t to = SlotOf();
        while (_values[to] != kEmpty) to = (to + 1) & (_values.size() - 1);
        std::copy(_key.begin(), _key.end(),
                  _keys.begin() + static_cast<std::ptrdiff_t>(to * stride));
        _values[to] = values[slot];
    }
    _key = key;
}

}  // namespace game
