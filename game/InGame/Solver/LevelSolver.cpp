/*
 * Finds ways to place a level's items so that no two share a cell, by backtracking over bit sets
 * of cells. A Search gathers the items by kind, Next picks the group to extend, and Visit and
 * Branch place one candidate, recurse and take it back until Found records a solution. Placing and
 * removing both go through Toggle on the shared `_filled`, so they must come in matching pairs.
 * Each public method of LevelSolver builds the item list it needs and starts a Search of its own,
 * directly or through Solve.
 */
#include "game/InGame/Solver/LevelSolver.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace game {

namespace {

// The loop runs over the words of `a`, so `b` must have at least as many; Search pads `_filled` to
// the problem's word count for this.
bool Overlaps(std::span<const std::uint64_t> a, const std::vector<std::uint64_t>& b) {
    for (std::size_t word = 0; word < a.size(); ++word) {
        if ((a[word] & b[word]) != 0) return true;
    }
    return false;
}

// The same call places and removes a candidate. That holds only if the cells were all free before
// placing, which Next checks with Overlaps; a shared bit would be cleared instead of set.
void Toggle(std::span<const std::uint64_t> cells, std::vector<std::uint64_t>& filled) {
    for (std::size_t word = 0; word < cells.size(); ++word) filled[word] ^= cells[word];
}

// Interchangeable items in one group, placed lowest id first with ascending candidates.
struct Group {
    std::vector<int> members;
    // The first `placed` members are in the room, so members[placed] is the next to go.
    int placed{0};
    // Starts at -1 so that the first member may take candidate 0.
    int lastCandidate{-1};
};

// State of one search. Run is meant to be called once, since its counters are not reset, while
// Probe leaves the state as it found it and can be repeated.
class Search {
public:
    Search(const LevelProblem& problem, LevelSolver::Limits limits, std::span<const int> items,
           std::span<const std::uint64_t> filled, std::span<const std::pair<int, int>> excluded)
        : _problem(problem),
          _limits(limits),
          _filled(filled.begin(), filled.end()),
          _excluded(excluded.begin(), excluded.end()),
          _choice(problem.Items().size(), -1) {
        // A caller may pass fewer words than the problem has, even none; the rest count as free
        // cells.
        _filled.resize(static_cast<std::size_t>(problem.Words()), 0);
        for (const int item : items) {
            const int kind = KindOf(item);
            auto group = std::find_if(_groups.begin(), _groups.end(), [&](const Group& g) {
                return KindOf(g.members.front()) == kind;
            });
            if (group == _groups.end()) {
                _groups.push_back({{item}});
            } else {
                group->members.push_back(item);
            }
        }
        _result.choice.assign(problem.Items().size(), -1);
    }

    SolveResult Run() {
        const bool complete = Visit();
        if (_result.solutions > 0) {
            _result.outcome = SolveOutcome::Solved;
        } else {
            // An empty result proves the level unsolvable only if the whole tree was walked.
            _result.outcome = complete ? SolveOutcome::Unsolvable : SolveOutcome::Unknown;
        }
        // A search cut short has counted only some of the solutions.
        if (!complete) _result.solutionsCapped = true;
        return _result;
    }

    // One random path down the search tree: the product of the branching on the way to a
    // solution, 0 at a dead end. Its mean over many probes is the number of solutions (Knuth).
    double Probe(std::mt19937_64& random) {
        double weight = 1.0;
        std::vector<std::pair<Group*, int>> placed;
        std::vector<int> options;
        for (;;) {
            Group* next = Next(options);
            if (next == nullptr) break;
            if (options.empty()) {
                weight = 0.0;
                break;
            }
            // With 3, then 2, then 1 free candidates on the way down the weight is 6, and that
            // path had a chance of 1 in 6 of being taken.
            weight *= static_cast<double>(options.size());
            const int candidate =
                options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random)];
            const int item = next->members[static_cast<std::size_t>(next->placed)];
            Toggle(_problem.Cells(item, candidate), _filled);
            // The group's previous lastCandidate is saved before it is overwritten, as the way
            // back needs it.
            placed.emplace_back(next, next->lastCandidate);
            ++next->placed;
            next->lastCandidate = candidate;
        }
        // Undone in reverse, because a group can appear several times and each entry restores the
        // value from just before its own step.
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            Group& group = *it->first;
            --group.placed;
            const int item = group.members[static_cast<std::size_t>(group.placed)];
            Toggle(_problem.Cells(item, group.lastCandidate), _filled);
            group.lastCandidate = it->second;
        }
        return weight;
    }

private:
    [[nodiscard]] bool Excluded(int item, int candidate) const {
        return !_excluded.empty() && std::find(_excluded.begin(), _excluded.end(),
                                               std::pair{item, candidate}) != _excluded.end();
    }
    [[nodiscard]] int KindOf(int item) const {
        return _problem.Items()[static_cast<std::size_t>(item)].kind;
    }

    // The group that goes next, with its free candidates in `options`: the one with the fewest.
    // None when every item is placed; `options` is left empty (with some group) at a dead end,
    // where a group has fewer free candidates than members still to place.
    Group* Next(std::vector<int>& options) {
        Group* next = nullptr;
        options.clear();
        // Reuses one buffer across calls. The swap below exchanges it with the best list so far,
        // and the next round clears whatever it got back.
        std::vector<int>& scratch = _scratch;
        for (Group& group : _groups) {
            const auto remaining = static_cast<int>(group.members.size()) - group.placed;
            if (remaining == 0) continue;
            const int item = group.members[static_cast<std::size_t>(group.placed)];
            const auto& candidates = _problem.Items()[static_cast<std::size_t>(item)].candidates;
            scratch.clear();
            // Starting after the last candidate taken keeps a group's choices ascending, so two
            // alike items on candidates 2 and 5 are never also tried as 5 and 2.
            for (int c = group.lastCandidate + 1; c < static_cast<int>(candidates.size()); ++c) {
                if (!Overlaps(_problem.Cells(item, c), _filled) && !Excluded(item, c)) {
                    scratch.push_back(c);
                }
            }
            // With 3 members left and 2 free candidates no solution can follow. Passing this test
            // is no guarantee, as the free candidates may overlap each other; that shows further
            // down. It also means a group chosen below has at least one option.
            if (static_cast<int>(scratch.size()) < remaining) {
                options.clear();
                return &group;
            }
            // On a tie the earlier group stays, which keeps the order of the search repeatable.
            if (next == nullptr || scratch.size() < options.size()) {
                next = &group;
                options.swap(scratch);
            }
        }
        return next;
    }

    // False once the search has to stop (node limit or solution cap).
    bool Visit() {
        // Each depth keeps its buffer, so a node allocates nothing.
        if (_options.size() <= _depth) _options.resize(_depth + 1);
        // The buffer is swapped out rather than referenced, because a deeper Visit may resize
        // `_options` and move its elements while this depth still loops over its list.
        std::vector<int> options;
        options.swap(_options[_depth]);
        const bool goOn = Branch(options);
        options.swap(_options[_depth]);
        return goOn;
    }

    // Tries each option of the chosen group in turn. True means the subtree was finished, with or
    // without a solution; false unwinds the whole search.
    bool Branch(std::vector<int>& options) {
        Group* next = Next(options);
        if (next == nullptr) return Found();
        if (options.empty()) return true;

        const int item = next->members[static_cast<std::size_t>(next->placed)];
        const int lastCandidate = next->lastCandidate;
        for (const int candidate : options) {
            // Counted before the test, so a search that runs out ends with nodes one above the
            // limit.
            if (++_result.nodes > _limits.nodeLimit) return false;
            const std::span<const std::uint64_t> cells = _problem.Cells(item, candidate);
            Toggle(cells, _filled);
            _choice[static_cast<std::size_t>(item)] = candidate;
            ++next->placed;
            next->lastCandidate = candidate;
            ++_depth;
            const bool goOn = Visit();
            --_depth;
            --next->placed;
            next->lastCandidate = lastCandidate;
            _choice[static_cast<std::size_t>(item)] = -1;
            Toggle(cells, _filled);
            // Checked only after the placement is undone, so the state is restored even when the
            // search stops early.
            if (!goOn) return false;
        }
        return true;
    }

    bool Found() {
        // Only the first solution is copied, since `_choice` is reset on the way back up. With no
        // items to place this is reached at once and counts one solution.
        if (_result.solutions++ == 0) _result.choice = _choice;
        if (_result.solutions >= _limits.solutionCap) {
            _result.solutionsCapped = true;
            return false;
        }
        return true;
    }

    const LevelProblem& _problem;
    LevelSolver::Limits _limits;
    std::vector<std::uint64_t> _filled;
    std::vector<std::pair<int, int>> _excluded;
    // Fixed after the constructor: Probe and Branch hold pointers into it, which growth would
    // invalidate.
    std::vector<Group> _groups;
    std::vector<int> _choice;
    SolveResult _result;
    // Buffers kept between nodes: the free candidates per depth, and the ones being counted.
    std::vector<std::vector<int>> _options;
    std::size_t _depth{0};
    std::vector<int> _scratch;
};

}  // namespace

SolveResult LevelSolver::Solve() const {
    std::vector<int> items(_problem->Items().size());
    std::iota(items.begin(), items.end(), 0);
    return Solve(items, std::vector<std::uint64_t>(static_cast<std::size_t>(_problem->Words())));
}

SolveResult LevelSolver::Solve(std::span<const int> items, std::span<const std::uint64_t> filled,
                               std::span<const std::pair<int, int>> excluded) const {
    return Search(*_problem, _limits, items, filled, excluded).Run();
}

double LevelSolver::EstimateSolutions(int probes, std::uint64_t seed) const {
    std::vector<int> items(_problem->Items().size());
    std::iota(items.begin(), items.end(), 0);
    // One Search serves all probes because each restores the state. Probe reads neither limit.
    Search search(*_problem, _limits, items,
                  std::vector<std::uint64_t>(static_cast<std::size_t>(_problem->Words())), {});
    std::mt19937_64 random(seed);
    double sum = 0.0;
    for (int probe = 0; probe < probes; ++probe) sum += search.Probe(random);
    // Dead ends count as 0 in the mean: weights 6, 0, 6, 0 give 3.
    return probes > 0 ? sum / probes : 0.0;
}

std::vector<int> LevelSolver::ConflictingItems() const {
    std::vector<int> items(_problem->Items().size());
    std::iota(items.begin(), items.end(), 0);
    const std::vector<std::uint64_t> empty(static_cast<std::size_t>(_problem->Words()));
    // One solution is enough to show that a set can be placed, so the cap is 1.
    const LevelSolver firstOnly(*_problem, {_limits.nodeLimit, 1});
    // Leave out each item in turn; keep it out while the rest still cannot be placed.
    for (std::size_t index = 0; index < items.size();) {
        std::vector<int> rest = items;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(index));
        // For items 0 to 3 where only 1 and 3 clash: 0 is dropped, 1 is kept, 2 is dropped, 3 is
        // kept, leaving {1, 3}. An Unknown outcome keeps the item. For a solvable level nothing is
        // dropped and all items come back.
        if (!rest.empty() && firstOnly.Solve(rest, empty).outcome == SolveOutcome::Unsolvable) {
            items = std::move(rest);
        } else {
            // Advances only when the item stays; after a removal the next item has already moved
            // into this index.
            ++index;
        }
    }
    return items;
}

}  // namespace game
