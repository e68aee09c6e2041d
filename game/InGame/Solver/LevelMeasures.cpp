/*
 * Measures a level in stages that hand their results on: counting solutions, testing which
 * mechanics are needed, proving first drops, then simulating random careful play-outs. Step
 * advances one piece of work and keeps the running totals, while Of simply steps until done. The
 * last two stages share one oracle, built when the mechanics are finished, and a level not proven
 * solvable never reaches them. Filled cells and sets of remaining items are both bit masks, so
 * trying a drop means setting its bits, asking, and clearing them again.
 */
#include "game/InGame/Solver/LevelMeasures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>

#include "game/InGame/Solver/LevelOracle.h"

namespace game {

namespace {

// Used only when the solution count hit its cap and has to be estimated.
constexpr int kSolutionProbes = 500;
// A needed mechanic is proven by a search of the restricted level.
constexpr LevelSolver::Limits kNeedsLimits{2'000'000, 1};

bool Overlaps(std::span<const std::uint64_t> a, const std::vector<std::uint64_t>& b) {
    for (std::size_t word = 0; word < a.size(); ++word) {
        if ((a[word] & b[word]) != 0) return true;
    }
    return false;
}

void Add(std::span<const std::uint64_t> cells, std::vector<std::uint64_t>& filled) {
    for (std::size_t word = 0; word < cells.size(); ++word) filled[word] |= cells[word];
}

// Undoes Add only if none of these cells were filled before; callers therefore try a drop on free
// cells or on an empty room.
void Remove(std::span<const std::uint64_t> cells, std::vector<std::uint64_t>& filled) {
    for (std::size_t word = 0; word < cells.size(); ++word) filled[word] &= ~cells[word];
}

// The item must be 0 to 63. A shift by 64 is undefined, which is why masks for a full 64 items are
// built separately.
std::uint64_t BitOf(int item) {
    return std::uint64_t{1} << item;
}

// Cells the item takes in the pose it starts in.
int SizeOf(const LevelProblem::Item& item) {
    // An item without poses has no front element to read, so it counts as size 0.
    if (item.poses.empty()) return 0;
    const ItemPose& pose = item.poses.front();
    // The bounding box less its holes: a 2 x 1 x 2 pose with one hole takes 3 cells.
    return pose.size.x * pose.size.y * pose.size.z - static_cast<int>(pose.holes.size());
}

bool HasFreeCandidate(const LevelProblem& problem, int item,
                      const std::vector<std::uint64_t>& filled) {
    const auto count =
        static_cast<int>(problem.Items()[static_cast<std::size_t>(item)].candidates.size());
    for (int c = 0; c < count; ++c) {
        if (!Overlaps(problem.Cells(item, c), filled)) return true;
    }
    return false;
}

}  // namespace

// Plays the level at random while the oracle judges each choice. The problem and oracle are
// borrowed and must outlive the player. The generator runs on from one play-out to the next, so a
// play-out depends on the seed and on how many came before it.
class LevelMeasuring::CarefulPlayer {
public:
    CarefulPlayer(const LevelProblem& problem, LevelOracle& oracle, std::uint64_t seed)
        : _problem(problem), _oracle(oracle), _random(seed) {}

    // Decisions met before getting stuck stay counted.
    struct PlayOut {
        bool stuck{false};
        int decisions{0};
    };

    // Each round takes one item, keeps the drops that leave every other item a place, has the
    // oracle judge them, and makes one at random. The state records what is proven about the
    // current position: Solvable, Doomed, or Open when the proof ran out of budget.
    PlayOut Play() {
        enum class State { Solvable, Open, Doomed };
        const auto itemCount = static_cast<int>(_problem.Items().size());
        // Three items give binary 111; 64 items need the full mask directly.
        std::uint64_t remaining = itemCount == 64 ? ~std::uint64_t{0} : BitOf(itemCount) - 1;
        std::vector<std::uint64_t> filled(static_cast<std::size_t>(_problem.Words()), 0);
        // Play-outs are reached only after the Count stage has solved the level, so the empty room
        // is known to be solvable.
        State state = State::Solvable;
        PlayOut result;
        std::vector<int> largest;
        std::vector<int> considered;
        std::vector<SolveOutcome> outcomes;
        while (remaining != 0) {
            // Starts below any real size so that an item of size 0 can still be picked.
            int size = -1;
            largest.clear();
            for (std::uint64_t bits = remaining; bits != 0; bits &= bits - 1) {
                const int item = std::countr_zero(bits);
                const int itemSize = SizeOf(_problem.Items()[static_cast<std::size_t>(item)]);
                // Sizes 4, 6, 6 leave items 1 and 2: the first 6 clears the list, the second joins
                // it.
                if (itemSize > size) {
                    size = itemSize;
                    largest.clear();
                }
                if (itemSize == size) largest.push_back(item);
            }
            const int item = largest[Pick(largest.size())];
            const std::uint64_t rest = remaining & ~BitOf(item);
            considered.clear();
            const auto count = static_cast<int>(
                _problem.Items()[static_cast<std::size_t>(item)].candidates.size());
            for (int c = 0; c < count; ++c) {
                const std::span<const std::uint64_t> cells = _problem.Cells(item, c);
                if (Overlaps(cells, filled)) continue;
                Add(cells, filled);
                bool everyOneFits = true;
                // Each remaining item is tested on its own. Two of them may still need the same
                // cells, which is how a play-out can get stuck later.
                for (std::uint64_t bits = rest; bits != 0 && everyOneFits; bits &= bits - 1) {
                    everyOneFits = HasFreeCandidate(_problem, std::countr_zero(bits), filled);
                }
                Remove(cells, filled);
                if (everyOneFits) considered.push_back(c);
            }
            if (considered.empty()) {
                result.stuck = true;
                break;
            }
            outcomes.assign(considered.size(), SolveOutcome::Unknown);
            // Nothing placed later can rescue a doomed position, so the oracle is not asked again
            // and the outcomes stay Unknown.
            if (state != State::Doomed) {
                bool doomed = false;
                for (std::size_t i = 0; i < considered.size(); ++i) {
                    const std::span<const std::uint64_t> cells =
                        _problem.Cells(item, considered[i]);
                    Add(cells, filled);
                    outcomes[i] = _oracle.CanFinish(rest, filled);
                    Remove(cells, filled);
                    doomed = doomed || outcomes[i] == SolveOutcome::Unsolvable;
                    // A solvable drop proves the state solvable.
                    if (outcomes[i] == SolveOutcome::Solved) state = State::Solvable;
                }
                // Checked after all drops are judged, so their order does not matter. Solved,
                // Unsolvable, Unknown counts one decision, even from an Open state; Unsolvable and
                // Unknown from an Open state count none, as the position itself is unproven.
                if (doomed && state == State::Solvable) ++result.decisions;
            }
            const std::size_t pick = Pick(considered.size());
            // Only the drop actually made decides the next state, and Doomed is final.
            if (state != State::Doomed) {
                state = outcomes[pick] == SolveOutcome::Solved       ? State::Solvable
                        : outcomes[pick] == SolveOutcome::Unsolvable ? State::Doomed
                                                                     : State::Open;
            }
            Add(_problem.Cells(item, considered[pick]), filled);
            remaining = rest;
        }
        return result;
    }

private:
    // The count must be at least 1, or count - 1 wraps around. Play ensures it: an item remains in
    // every round, and an empty list of drops ends the play-out first.
    std::size_t Pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(_random);
    }

    const LevelProblem& _problem;
    LevelOracle& _oracle;
    std::mt19937_64 _random;
};

int LevelMeasures::NeededCount() const noexcept {
    return std::popcount(needs);
}

// With 3 decisions on average and a stuck rate of 0.75 this gives 12. If all of 20 play-outs got
// stuck, the floor of 1/20 avoids a division by zero and gives 60. A level that was not measured
// gets 0.
double LevelMeasures::Difficulty() const noexcept {
    if (playOuts <= 0) return 0.0;
    const double won = 1.0 - carefulStuckRate;
    return decisions / std::max(won, 1.0 / playOuts);
}

LevelMeasures LevelMeasures::Of(const LevelProblem& problem, int playOuts, std::uint64_t seed) {
    LevelMeasuring measuring(problem, playOuts, seed);
    while (!measuring.Step()) {
    }
    return measuring.Result();
}

LevelMeasuring::LevelMeasuring(const LevelProblem& problem, int playOuts, std::uint64_t seed)
    : _problem(&problem), _playOuts(playOuts), _seed(seed) {
    for (const LevelProblem::Item& item : problem.Items()) {
        // none_of is true for an empty list, so an item without poses has to be ruled out first.
        const bool hangsOnly =
            !item.poses.empty() &&
            std::none_of(item.poses.begin(), item.poses.end(), [](const ItemPose& pose) {
                return HasFlag(pose.options, CanPlaceOptions::Floor);
            });
        _measures.wallItems += hangsOnly ? 1 : 0;
    }
    // With too many items for the oracle, the measuring is done before its first step: the outcome
    // stays Unknown and only wallItems is filled in.
    if (problem.Items().size() > LevelOracle::kMaxItems) _stage = Stage::Done;
}

// Defined here because the header only declares LevelOracle and CarefulPlayer, and deleting them
// through unique_ptr needs the full types.
LevelMeasuring::~LevelMeasuring() = default;

// Needs the oracle and the zeroed _filled set up at the end of the Needs stage, and leaves _filled
// empty again for the next call.
bool LevelMeasuring::FirstDrop(int item, int candidate) {
    const LevelProblem& problem = *_problem;
    const auto& items = problem.Items();
    const auto itemCount = static_cast<int>(items.size());
    const std::uint64_t all = itemCount == 64 ? ~std::uint64_t{0} : BitOf(itemCount) - 1;
    const LevelProblem::Item& entry = items[static_cast<std::size_t>(item)];
    const auto candidates = static_cast<int>(entry.candidates.size());
    // Interchangeable items have the same first drops: the first of them stands for all.
    if (entry.kind != item || candidate >= candidates) return true;
    const auto copies = std::count_if(items.begin(), items.end(),
                                      [&](const auto& other) { return other.kind == entry.kind; });
    const std::span<const std::uint64_t> cells = problem.Cells(item, candidate);
    Add(cells, _filled);
    const SolveOutcome outcome = _oracle->CanFinish(all & ~BitOf(item), _filled);
    Remove(cells, _filled);
    // Weighted by copies: 3 copies with 10 candidates, 4 of them doomed, add 30 drops and 12
    // doomed ones over the calls.
    _firstDrops += copies;
    _doomedDrops += outcome == SolveOutcome::Unsolvable ? copies : 0;
    return candidate + 1 >= candidates;
}

bool LevelMeasuring::Step() {
    const LevelProblem& problem = *_problem;
    const auto& items = problem.Items();
    const auto itemCount = static_cast<int>(items.size());
    switch (_stage) {
        case Stage::Count: {
            const SolveResult count = LevelSolver(problem).Solve();
            _measures.outcome = count.outcome;
            _measures.nodes += count.nodes;
            // Unsolvable and Unknown both stop here. playOuts stays 0, which makes Difficulty
            // return 0.
            if (count.outcome != SolveOutcome::Solved) {
                _stage = Stage::Done;
                break;
            }
            _measures.solutionsExact = !count.solutionsCapped;
            double solutions = static_cast<double>(count.solutions);
            if (count.solutionsCapped) {
                // A capped count is a lower bound, so an estimate that falls below it is
                // discarded.
                solutions = std::max(
                    solutions, LevelSolver(problem).EstimateSolutions(kSolutionProbes, _seed));
            }
            _measures.log10Solutions = std::log10(solutions);
            _stage = Stage::Needs;
            break;
        }
        case Stage::Needs: {
            const Mechanic mechanic = kMechanics[static_cast<std::size_t>(_next)];
            const LevelProblem without = problem.Without(mechanic);
            const SolveResult result = LevelSolver(without, kNeedsLimits).Solve();
            _measures.nodes += result.nodes;
            // The mechanic is needed when the level without it has no solution; an unfinished
            // search only marks it unsure.
            if (result.outcome == SolveOutcome::Unsolvable) _measures.needs |= Bit(mechanic);
            if (result.outcome == SolveOutcome::Unknown) _measures.unsure |= Bit(mechanic);
            if (++_next < static_cast<int>(std::size(kMechanics))) break;
            _oracle = std::make_unique<LevelOracle>(problem);
            _filled.assign(static_cast<std::size_t>(problem.Words()), 0);
            // _next is shared by the stages and must restart at 0 for each one.
            _next = 0;
            _stage = Stage::FirstDrops;
            break;
        }
        case Stage::FirstDrops: {
            // One first drop a step: an item may have hundreds, each a proof.
            if (_next < itemCount) {
                if (FirstDrop(_next, _candidate)) {
                    ++_next;
                    _candidate = 0;
                } else {
                    ++_candidate;
                }
            }
            // The step that proves the last drop falls through and closes the stage as well; with
            // no items the stage closes at once.
            if (_next < itemCount) break;
            _measures.firstDropDoom = _firstDrops > 0 ? static_cast<double>(_doomedDrops) /
                                                            static_cast<double>(_firstDrops)
                                                      : 0.0;
            _measures.playOuts = _playOuts;
            // Created once, so its generator carries on across steps and the figures match those
            // of Of.
            _player = std::make_unique<CarefulPlayer>(problem, *_oracle, _seed);
            _next = 0;
            _stage = Stage::PlayOuts;
            break;
        }
        case Stage::PlayOuts: {
            // One careful play-out a step.
            if (_next < _playOuts) {
                const CarefulPlayer::PlayOut result = _player->Play();
                _stuck += result.stuck ? 1 : 0;
                _decisions += result.decisions;
                ++_next;
            }
            if (_next < _playOuts) break;
            // With no play-outs asked for, both means keep their 0 instead of dividing by zero. 50
            // stuck out of 200 gives 0.25.
            if (_playOuts > 0) {
                _measures.carefulStuckRate = static_cast<double>(_stuck) / _playOuts;
                _measures.decisions = static_cast<double>(_decisions) / _playOuts;
            }
            // One oracle served both the first drops and the play-outs, so its totals are read
            // once, at the end.
            _measures.unknowns = _oracle->Unknowns();
            _measures.nodes += _oracle->Nodes();
            _stage = Stage::Done;
            break;
        }
        case Stage::Done:
            break;
    }
    return _stage == Stage::Done;
}

}  // namespace game
