#include "game/InGame/Solver/LevelSolver.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace game {

namespace {

bool Overlaps(std::span<const std::uint64_t> a, const std::vector<std::uint64_t>& b) {
    for (std::size_t word = 0; word < a.size(); ++word) {
        if ((a[word] & b[word]) != 0) return true;
    }
    return false;
}

void Toggle(std::span<const std::uint64_t> cells, std::vector<std::uint64_t>& filled) {
    for (std::size_t word = 0; word < cells.size(); ++word) filled[word] ^= cells[word];
}

// Interchangeable items in one group, placed lowest id first with candidates in ascending
// order of rank (their place in the order the group tries them in).
struct Group {
    std::vector<int> members;
    int placed{0};
    int lastRank{-1};
};

class Search {
public:
    Search(const LevelProblem& problem, LevelSolver::Limits limits, std::span<const int> items,
           std::span<const std::uint64_t> filled, std::span<const std::pair<int, int>> excluded,
           const SolveObjective* objective)
        : _problem(problem),
          _limits(limits),
          _objective(objective),
          _filled(filled.begin(), filled.end()),
          _excluded(excluded.begin(), excluded.end()),
          _choice(problem.Items().size(), -1),
          _order(problem.Items().size()),
          _costs(problem.Items().size()) {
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
            OrderCandidates(item);
        }
        _result.choice.assign(problem.Items().size(), -1);
    }

    SolveResult Run() {
        const bool complete = Visit();
        if (_result.solutions > 0) {
            _result.outcome = SolveOutcome::Solved;
        } else {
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
            weight *= static_cast<double>(options.size());
            const int rank =
                options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random)];
            const int item = next->members[static_cast<std::size_t>(next->placed)];
            Toggle(_problem.Cells(item, CandidateAt(item, rank)), _filled);
            placed.emplace_back(next, next->lastRank);
            ++next->placed;
            next->lastRank = rank;
        }
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
            Group& group = *it->first;
            --group.placed;
            const int item = group.members[static_cast<std::size_t>(group.placed)];
            Toggle(_problem.Cells(item, CandidateAt(item, group.lastRank)), _filled);
            group.lastRank = it->second;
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
    [[nodiscard]] int CandidateAt(int item, int rank) const {
        return _order[static_cast<std::size_t>(item)][static_cast<std::size_t>(rank)];
    }
    [[nodiscard]] double CostOf(int item, int candidate) const {
        return _objective == nullptr
                   ? 0.0
                   : _costs[static_cast<std::size_t>(item)][static_cast<std::size_t>(candidate)];
    }

    // Cheapest first; interchangeable items have the same candidates and costs, so the same
    // order, and ascending ranks still meet each arrangement once.
    void OrderCandidates(int item) {
        const auto index = static_cast<std::size_t>(item);
        const auto count = _problem.Items()[index].candidates.size();
        std::vector<int>& order = _order[index];
        order.resize(count);
        std::iota(order.begin(), order.end(), 0);
        if (_objective == nullptr) return;
        std::vector<double>& costs = _costs[index];
        costs.resize(count);
        for (std::size_t c = 0; c < count; ++c) {
            costs[c] = _objective->CandidateCost(item, static_cast<int>(c));
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return costs[static_cast<std::size_t>(a)] < costs[static_cast<std::size_t>(b)];
        });
    }

    // The cost a candidate adds to those placed.
    [[nodiscard]] double AddedCost(int item, int candidate) const {
        if (_objective == nullptr) return 0.0;
        double cost = CostOf(item, candidate);
        for (const auto& [other, otherCandidate] : _placed) {
            cost += _objective->PairCost(item, candidate, other, otherCandidate);
        }
        return cost;
    }

    // The group that goes next, with its free candidates' ranks in `options`: the one with the
    // fewest. None when every item is placed; `options` is left empty (with some group) at a
    // dead end, where a group has fewer free candidates than members still to place. With an
    // objective, `bound` is the least the items still off the room add by their own candidates.
    Group* Next(std::vector<int>& options, double& bound) {
        Group* next = nullptr;
        options.clear();
        bound = 0.0;
        std::vector<int>& scratch = _scratch;
        for (Group& group : _groups) {
            const auto remaining = static_cast<int>(group.members.size()) - group.placed;
            if (remaining == 0) continue;
            const int item = group.members[static_cast<std::size_t>(group.placed)];
            const std::vector<int>& order = _order[static_cast<std::size_t>(item)];
            scratch.clear();
            for (int rank = group.lastRank + 1; rank < static_cast<int>(order.size()); ++rank) {
                const int c = order[static_cast<std::size_t>(rank)];
                if (!Overlaps(_problem.Cells(item, c), _filled) && !Excluded(item, c)) {
                    scratch.push_back(rank);
                }
            }
            if (static_cast<int>(scratch.size()) < remaining) {
                options.clear();
                return &group;
            }
            // Ranks run cheapest first, so the group's first free ones are its least.
            for (int member = 0; member < remaining && _objective != nullptr; ++member) {
                bound += CostOf(item, CandidateAt(item, scratch[static_cast<std::size_t>(member)]));
            }
            if (next == nullptr || scratch.size() < options.size()) {
                next = &group;
                options.swap(scratch);
            }
        }
        return next;
    }
    Group* Next(std::vector<int>& options) {
        double bound = 0.0;
        return Next(options, bound);
    }

    // False once the search has to stop (node limit or solution cap).
    bool Visit() {
        // Each depth keeps its buffer, so a node allocates nothing.
        if (_options.size() <= _depth) _options.resize(_depth + 1);
        std::vector<int> options;
        options.swap(_options[_depth]);
        const bool goOn = Branch(options);
        options.swap(_options[_depth]);
        return goOn;
    }

    bool Branch(std::vector<int>& options) {
        double bound = 0.0;
        Group* next = Next(options, bound);
        if (next != nullptr && options.empty()) return true;
        if (Cut(bound)) return true;
        if (next == nullptr) return Found();

        const int item = next->members[static_cast<std::size_t>(next->placed)];
        const int lastRank = next->lastRank;
        for (const int rank : options) {
            if (++_result.nodes > _limits.nodeLimit) return false;
            const int candidate = CandidateAt(item, rank);
            const double added = AddedCost(item, candidate);
            if (Cut(added)) continue;
            const std::span<const std::uint64_t> cells = _problem.Cells(item, candidate);
            Toggle(cells, _filled);
            _choice[static_cast<std::size_t>(item)] = candidate;
            _placed.emplace_back(item, candidate);
            _cost += added;
            ++next->placed;
            next->lastRank = rank;
            ++_depth;
            const bool goOn = Visit();
            --_depth;
            --next->placed;
            next->lastRank = lastRank;
            _cost -= added;
            _placed.pop_back();
            _choice[static_cast<std::size_t>(item)] = -1;
            Toggle(cells, _filled);
            if (!goOn) return false;
        }
        return true;
    }

    // A branch that cannot beat the best solution found.
    [[nodiscard]] bool Cut(double more) const {
        return _objective != nullptr && _result.solutions > 0 && _cost + more >= _result.cost;
    }

    bool Found() {
        if (_result.solutions++ == 0 || _cost < _result.cost) {
            _result.choice = _choice;
            _result.cost = _cost;
        }
        if (_result.solutions >= _limits.solutionCap) {
            _result.solutionsCapped = true;
            return false;
        }
        return true;
    }

    const LevelProblem& _problem;
    LevelSolver::Limits _limits;
    const SolveObjective* _objective;
    std::vector<std::uint64_t> _filled;
    std::vector<std::pair<int, int>> _excluded;
    std::vector<Group> _groups;
    std::vector<int> _choice;
    // Per item, its candidates in the order tried, and with an objective their own costs.
    std::vector<std::vector<int>> _order;
    std::vector<std::vector<double>> _costs;
    // With an objective: the (item, candidate) pairs placed, and their cost.
    std::vector<std::pair<int, int>> _placed;
    double _cost{0.0};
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
    return Search(*_problem, _limits, items, filled, excluded, nullptr).Run();
}

SolveResult LevelSolver::SolveBest(std::span<const int> items,
                                   std::span<const std::uint64_t> filled,
                                   const SolveObjective& objective,
                                   std::span<const std::pair<int, int>> excluded) const {
    return Search(*_problem, _limits, items, filled, excluded, &objective).Run();
}

double LevelSolver::EstimateSolutions(int probes, std::uint64_t seed) const {
    std::vector<int> items(_problem->Items().size());
    std::iota(items.begin(), items.end(), 0);
    Search search(*_problem, _limits, items,
                  std::vector<std::uint64_t>(static_cast<std::size_t>(_problem->Words())), {},
                  nullptr);
    std::mt19937_64 random(seed);
    double sum = 0.0;
    for (int probe = 0; probe < probes; ++probe) sum += search.Probe(random);
    return probes > 0 ? sum / probes : 0.0;
}

std::vector<int> LevelSolver::ConflictingItems() const {
    std::vector<int> items(_problem->Items().size());
    std::iota(items.begin(), items.end(), 0);
    const std::vector<std::uint64_t> empty(static_cast<std::size_t>(_problem->Words()));
    const LevelSolver firstOnly(*_problem, {_limits.nodeLimit, 1});
    // Leave out each item in turn; keep it out while the rest still cannot be placed.
    for (std::size_t index = 0; index < items.size();) {
        std::vector<int> rest = items;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(index));
        if (!rest.empty() && firstOnly.Solve(rest, empty).outcome == SolveOutcome::Unsolvable) {
            items = std::move(rest);
        } else {
            ++index;
        }
    }
    return items;
}

}  // namespace game
