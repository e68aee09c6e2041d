/*
 * Takes a snapshot of the room being decorated and hands it to the solvers. ForCurrentLevel builds
 * the problem and records the cells and layers of each item on the grid; the other methods read
 * only that copy, so later changes on the grid need a new plan. Both per-item lists are indexed by
 * item id, and an empty cell list is what marks an item as off the grid.
 */
#include "game/InGame/Solver/LevelPlan.h"

#include <algorithm>

#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Levels/LevelManager.h"
#include "game/InGame/Solver/LevelTidiness.h"

namespace game {

std::optional<LevelPlan> LevelPlan::ForCurrentLevel() {
    GridManager* grid = GridManager::instance();
    LevelManager* levels = LevelManager::instance();
    if (grid == nullptr || levels == nullptr || !grid->CurrentRoomData()) return std::nullopt;
    const std::shared_ptr<const LevelsSetData> set = levels->GetLevelSetData();
    if (!set) return std::nullopt;
    LevelPlan plan;
    plan._problem = LevelProblem::Build(*grid->CurrentRoomData(), *set);
    // Sized up front so that an item the grid does not report keeps an empty entry and counts as
    // still to place.
    plan._placedCells.resize(plan._problem.Items().size());
    plan._placedLayers.resize(plan._problem.Items().size(), GridLayers::None);
    for (const auto& [id, cubes] : grid->ItemsOnGrid()) {
        // An id outside the level's items has no entry to write to and is passed over.
        if (id < 0 || id >= static_cast<int>(plan._placedCells.size())) continue;
        plan._placedLayers[static_cast<std::size_t>(id)] = grid->FillingLayers(id);
        for (const GridCube* cube : *cubes) {
            if (cube != nullptr) {
                plan._placedCells[static_cast<std::size_t>(id)].push_back(
                    plan._problem.Model().FlatIndex(cube->Indexes()));
            }
        }
    }
    return plan;
}

std::vector<int> LevelPlan::PlacedItems() const {
    std::vector<int> placed;
    for (std::size_t id = 0; id < _placedCells.size(); ++id) {
        if (!_placedCells[id].empty()) placed.push_back(static_cast<int>(id));
    }
    return placed;
}

// The default -1 for `lifted` equals no id, so nothing is lifted. A lifted item joins the
// remaining ones and its cells are left out of `filled`, so it may go back to where it stood.
SolveResult LevelPlan::SolveRemaining(int lifted,
                                      std::span<const std::pair<int, int>> excluded) const {
    std::vector<int> remaining;
    std::vector<int> filled;
    for (std::size_t id = 0; id < _placedCells.size(); ++id) {
        const auto& cells = _placedCells[id];
        if (cells.empty() || static_cast<int>(id) == lifted) {
            remaining.push_back(static_cast<int>(id));
        } else {
            // The layers recorded from the grid decide the bits, so a covering blocks only its own
            // layer.
            const std::vector<int> bits = _problem.LayerBits(cells, _placedLayers[id]);
            filled.insert(filled.end(), bits.begin(), bits.end());
        }
    }
    return LevelSolver(_problem, {2'000'000, 1})
        .Solve(remaining, _problem.CellSet(filled), excluded);
}

SolveResult LevelPlan::SolveTidiest(std::span<const std::pair<int, int>> excluded) const {
    std::vector<int> remaining;
    // Holds a candidate index per item id; -1 stands for an item off the grid, and also for a
    // standing one with no match, which `matched` tells apart.
    std::vector<int> placed(_placedCells.size(), -1);
    bool matched = true;
    for (std::size_t id = 0; id < _placedCells.size(); ++id) {
        const auto& cells = _placedCells[id];
        if (cells.empty()) {
            remaining.push_back(static_cast<int>(id));
            continue;
        }
        // A piece standing is on one of its own drops; its cells tell which.
        const std::vector<std::uint64_t> set = _problem.CellSet(cells);
        const auto& candidates = _problem.Items()[id].candidates;
        for (int candidate = 0; candidate < static_cast<int>(candidates.size()); ++candidate) {
            const auto own = _problem.Cells(static_cast<int>(id), candidate);
            if (std::equal(own.begin(), own.end(), set.begin())) {
                placed[id] = candidate;
                // Candidates of one item have distinct cell sets, so no later one could match as
                // well.
                break;
            }
        }
        matched = matched && placed[id] >= 0;
    }
    // A piece on cells none of its drops gives cannot be scored; the rest is placed around it.
    if (!matched) return SolveRemaining(-1, excluded);
    return LevelTidiness::Tidiest(_problem, remaining, placed, excluded);
}

}  // namespace game
