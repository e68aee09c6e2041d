#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/InGame/Solver/LevelProblem.h"
#include "game/InGame/Solver/LevelSolver.h"
#include "game/InGame/Solver/Mechanic.h"

namespace game {

// How much a level puzzles a careful player, and what it cannot be solved without.
//
// A careful player places the largest remaining item first (ties at random) and considers only
// the drops after which every remaining item still has somewhere to go, picking one of them at
// random. A step of such a play-out is a decision that matters when, from a state proven
// solvable, at least one of the drops it considers is proven to leave no solution. Every proof
// is the solver's (LevelOracle); a question its budget leaves open never counts as unsolvable:
// such a drop is no decision, no doomed first drop, and no needed mechanic.
struct LevelMeasures {
    // Whether the whole level was solved; the play-out figures are measured only then.
    SolveOutcome outcome{SolveOutcome::Unknown};
    int playOuts{0};
    double carefulStuckRate{0.0};  // share of careful play-outs that got stuck
    double decisions{0.0};         // mean decisions that matter per careful play-out
    double firstDropDoom{0.0};   // exact share of (item, drop) first moves after which no solution
                                 // exists
    double log10Solutions{0.0};  // estimated number of distinct arrangements, log10 (exact when
                                 // the count is below the cap)
    bool solutionsExact{false};  // the count was below the cap
    unsigned needs{0};           // Mechanic bits the level cannot be solved without
    unsigned unsure{0};          // Mechanic bits the budget could not decide
    int wallItems{0};            // items that can only hang on a wall
    int unknowns{0};             // questions the budget left open
    std::int64_t nodes{0};       // search effort of all the proofs

    [[nodiscard]] bool Needs(Mechanic m) const noexcept { return (needs & Bit(m)) != 0; }
    [[nodiscard]] int NeededCount() const noexcept;
    // The figure the list is ordered by: the decisions that matter a careful player meets before
    // winning, starting over after each time stuck — the decisions of all play-outs divided by
    // the play-outs won, decisions / (1 - stuck rate). With none won it is the decisions of all
    // play-outs, a lower bound.
    [[nodiscard]] double Difficulty() const noexcept;
    // Seeded: the same problem and seed always give the same figures.
    [[nodiscard]] static LevelMeasures Of(const LevelProblem& problem, int playOuts,
                                          std::uint64_t seed);
};

class LevelOracle;

// LevelMeasures::Of in steps, so that a caller without threads can spread the work over frames:
// the count of solutions, each mechanic's need, each first drop and each play-out is one step. The
// figures are those of Of with the same arguments. `problem` must outlive this.
class LevelMeasuring {
public:
    LevelMeasuring(const LevelProblem& problem, int playOuts, std::uint64_t seed);
    ~LevelMeasuring();
    LevelMeasuring(const LevelMeasuring&) = delete;
    LevelMeasuring& operator=(const LevelMeasuring&) = delete;

    // One step; true once the figures are all there (further calls do nothing).
    bool Step();
    [[nodiscard]] const LevelMeasures& Result() const noexcept { return _measures; }

private:
    class CarefulPlayer;
    enum class Stage { Count, Needs, FirstDrops, PlayOuts, Done };

    // One first drop of `item`; true when it was the item's last (or the item has none of its
    // own).
    bool FirstDrop(int item, int candidate);

    const LevelProblem* _problem;
    int _playOuts;
    std::uint64_t _seed;
    LevelMeasures _measures;
    Stage _stage{Stage::Count};
    int _next{0};       // the mechanic, item or play-out of the stage
    int _candidate{0};  // of the item, while its first drops are proved
    std::unique_ptr<LevelOracle> _oracle;
    std::unique_ptr<CarefulPlayer> _player;
    std::vector<std::uint64_t> _filled;
    std::int64_t _firstDrops{0};
    std::int64_t _doomedDrops{0};
    int _stuck{0};
    std::int64_t _decisions{0};
};

}  // namespace game
