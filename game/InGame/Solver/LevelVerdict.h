#pragma once

#include <string>
#include <vector>

#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Solver/LevelSolver.h"

namespace game {

// Whether a level can be won, as `nook check` proves it: for a level from a link or the editor,
// which no checker has seen.
struct LevelVerdict {
    SolveOutcome outcome{SolveOutcome::Unknown};
    // For an unsolvable level: names of items that cannot all be placed together.
    std::vector<std::string> conflicting;
    std::int64_t nodes{0};

    [[nodiscard]] static LevelVerdict Prove(const LevelData& level);
    // Empty when solved; otherwise a sentence for the player saying why the level is refused.
    [[nodiscard]] std::string Refusal() const;
};

}  // namespace game
