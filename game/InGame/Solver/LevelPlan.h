#pragma once

#include <optional>
#include <vector>

#include "game/InGame/Solver/LevelSolver.h"

namespace game {

// The solver applied to the level being decorated: its problem, built from the room and items
// the level manager and the grid hold, and the cells each placed item fills on the grid now.
class LevelPlan {
public:
    // Empty when no level is being decorated.
    [[nodiscard]] static std::optional<LevelPlan> ForCurrentLevel();

    [[nodiscard]] const LevelProblem& Problem() const noexcept { return _problem; }
    // Ids of the items standing on the grid.
    [[nodiscard]] std::vector<int> PlacedItems() const;
    // A place for every item off the grid, around the cells the placed ones fill; `lifted` (a
    // placed item) counts as off the grid too, and the (item, candidate) pairs in `excluded` are
    // not used.
    [[nodiscard]] SolveResult SolveRemaining(
        int lifted = -1, std::span<const std::pair<int, int>> excluded = {}) const;
    // The tidiest place the search finds (LevelTidiness) for every item off the grid, with the
    // pieces standing counted in how the room looks; the pairs in `excluded` are not used.
    [[nodiscard]] SolveResult SolveTidiest(
        std::span<const std::pair<int, int>> excluded = {}) const;

private:
    LevelProblem _problem;
    // Per item id, the flat indexes it fills and in which layers; empty while it is off the
    // grid.
    std::vector<std::vector<int>> _placedCells;
    std::vector<GridLayers> _placedLayers;
};

}  // namespace game
