/*
 * Turns a room and its items into bit sets that a solver can compare word by word. Build makes the
 * grid model, gives each item its kind and poses, and has FindCandidates try every pose on every
 * cell. An item's candidates and its cell words grow side by side, candidate c starting at word c
 * * _words, so code that changes one list must change the other. Without derives a reduced copy of
 * the problem, using Uses to tell which drops to remove.
 */
#include "game/InGame/Solver/LevelProblem.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <set>

#include "game/InGame/Grid/FingerReach.h"
#include "game/InGame/Grid/RoomView.h"
#include "game/InGame/Items/ItemData.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Levels/LevelsSetData.h"
#include "game/InGame/Rooms/RoomData.h"

namespace game {

// An item's position in the set becomes its id. The raw pointers are needed only during the build,
// as the problem copies what it uses.
LevelProblem LevelProblem::Build(const RoomData& room, const LevelsSetData& set) {
    std::vector<const ItemData*> items;
    for (const ItemWithSetName& entry : set.Items()) items.push_back(entry.ItemData.get());
    return Build(GridModel::ForRoom(room.RoomSize(), room.InitialInvisibleObjects()), items);
}

LevelProblem LevelProblem::Build(GridModel model, std::span<const ItemData* const> items) {
    LevelProblem problem;
    problem._model = std::move(model);
    const GridModel& grid = problem._model;
    // Two bits per cell, one for each layer, rounded up to whole words: 100 cells need 200 bits,
    // and 263 / 64 gives 4 words. An empty grid still gets one word.
    problem._words = std::max(1, (2 * grid.CellCount() + 63) / 64);
    // Kinds go by data pointer, not by equal contents: pointers A, B, A give kinds 0, 1, 0.
    for (std::size_t id = 0; id < items.size(); ++id) {
        const ItemData* data = items[id];
        Item item;
        // Items without data have no candidates and are never interchangeable.
        item.kind = static_cast<int>(
            data == nullptr ? id
                            : static_cast<std::size_t>(std::find(items.begin(), items.end(), data) -
                                                       items.begin()));
        if (data != nullptr) {
            item.name = data->ItemName();
            item.nearRightWall = data->PositionNearRightWall();
            item.poses = ItemPose::AllOf(*data);
        }
        item.covering = data != nullptr && data->Covering();
        problem._items.push_back(std::move(item));
        problem._cells.emplace_back();
        // Comes last because it reads the poses and the covering flag from the stored item and
        // writes into the cell list just added.
        problem.FindCandidates(problem._items.size() - 1);
    }
    return problem;
}

// The result depends only on the grid, the poses and the covering flag, tried in a fixed order.
// Items of one kind therefore get the same candidates under the same numbers, which LevelOracle
// relies on when it swaps one for another.
void LevelProblem::FindCandidates(std::size_t id) {
    const GridModel& grid = _model;
    Item& item = _items[id];
    std::vector<std::uint64_t>& cells = _cells[id];
    item.candidates.clear();
    cells.clear();
    // Shared by all poses, so a turn that fills the same cells as an earlier drop adds no
    // candidate. The first drop found keeps its pose, touched cell and touch point.
    std::set<std::vector<std::uint64_t>> seen;
    for (int pose = 0; pose < static_cast<int>(item.poses.size()); ++pose) {
        const ItemPose& p = item.poses[static_cast<std::size_t>(pose)];
        // A finger only lands on the faces of the side the controller matches, where no other
        // face is in front of them.
        const GridSide side = ItemsMovementManager::GetGridTypeForItem(p.options);
        const FingerReach reach(grid, side, p.options, p.size, RoomView::Forward());
        for (int index = 0; index < grid.CellCount(); ++index) {
            const engine::Vector3Int cube = grid.CellAt(index);
            const std::optional<engine::Vector3> touch = reach.TouchPoint(cube);
            if (!touch) continue;
            const engine::Vector3Int anchor =
                grid.AdjustGridPosition(p.options, cube, p.size, cube);
            // Tests against the fixed room only; clashes with other items are left to the solver.
            if (!grid.Fits(p.options, p.size, anchor, p.holes, item.covering)) continue;
            const std::vector<int> footprint = grid.Footprint(anchor, p.size, p.holes);
            std::vector<std::uint64_t> set =
                CellSet(LayerBits(footprint, LayersOf(p.options, item.covering)));
            if (!seen.insert(set).second) continue;
            item.candidates.push_back(
                {pose, cube, anchor, static_cast<int>(footprint.size()), *touch});
            cells.insert(cells.end(), set.begin(), set.end());
        }
    }
}

bool LevelProblem::Uses(int item, int candidate, Mechanic mechanic) const {
    const Item& entry = _items[static_cast<std::size_t>(item)];
    const Candidate& c = entry.candidates[static_cast<std::size_t>(candidate)];
    const ItemPose& pose = entry.poses[static_cast<std::size_t>(c.pose)];
    const bool standing = HasFlag(pose.options, CanPlaceOptions::Floor);
    switch (mechanic) {
        case Mechanic::Turn:
            return pose.turns > 0;
        case Mechanic::Hole:
            return !pose.holes.empty();
        case Mechanic::Surface:
            // One cell at the anchor's height over fixed geometry is enough, even if the rest of
            // the item stands elsewhere.
            if (!standing) return false;
            for (const int index : FlatIndexes(Cells(item, candidate))) {
                const engine::Vector3Int cell = _model.CellAt(index);
                if (cell.y == c.anchor.y && _model.GeometryBefore(cell, CanPlaceOptions::Floor))
                    return true;
            }
            return false;
        case Mechanic::TallAgainstWall:
            // An item one cell high never counts, wherever it stands. For a taller one a single
            // cell decides: (0, 1, 3) counts, being above the floor row with x at 0, while (0, 0,
            // 3) does not.
            if (!standing || pose.size.y < 2) return false;
            for (const int index : FlatIndexes(Cells(item, candidate))) {
                const engine::Vector3Int cell = _model.CellAt(index);
                if (cell.y > 0 && (cell.x == 0 || cell.z == 0)) return true;
            }
            return false;
    }
    return false;
}

LevelProblem LevelProblem::Without(Mechanic mechanic) const {
    LevelProblem problem = *this;
    for (std::size_t id = 0; id < problem._items.size(); ++id) {
        if (mechanic == Mechanic::Hole) {
            // Holes filled: every pose takes its whole box, and the cells change.
            for (ItemPose& pose : problem._items[id].poses) pose.holes.clear();
            // Filtering would not do here: a filled hole changes the cell sets, so some drops stop
            // fitting and others may become the same.
            problem.FindCandidates(id);
            continue;
        }
        Item& item = problem._items[id];
        std::vector<Candidate> kept;
        std::vector<std::uint64_t> cells;
        for (int c = 0; c < static_cast<int>(item.candidates.size()); ++c) {
            // Asks this problem, not the copy, so the numbering stays intact while the copy is
            // rebuilt. Dropping candidate 1 of three makes the old 2 the new 1, and an item may
            // end with none.
            if (Uses(static_cast<int>(id), c, mechanic)) continue;
            kept.push_back(item.candidates[static_cast<std::size_t>(c)]);
            const std::span<const std::uint64_t> set = Cells(static_cast<int>(id), c);
            cells.insert(cells.end(), set.begin(), set.end());
        }
        item.candidates = std::move(kept);
        problem._cells[id] = std::move(cells);
    }
    return problem;
}

// In a grid of 100 cells, index 7 gives bit 7 for the items' layer and bit 107 for the coverings'
// layer, or both when both layers are set.
std::vector<int> LevelProblem::LayerBits(std::span<const int> flatIndexes,
                                         GridLayers layers) const {
    std::vector<int> bits;
    for (const int index : flatIndexes) {
        if (HasLayer(layers, GridLayers::Items)) bits.push_back(index);
        if (HasLayer(layers, GridLayers::Coverings)) bits.push_back(_model.CellCount() + index);
    }
    return bits;
}

// Bits must lie from 0 to below _words * 64; repeats do no harm. Bit 130 lands in word 2 at
// position 2.
std::vector<std::uint64_t> LevelProblem::CellSet(std::span<const int> bits) const {
    std::vector<std::uint64_t> set(static_cast<std::size_t>(_words), 0);
    for (const int bit : bits) {
        set[static_cast<std::size_t>(bit / 64)] |= std::uint64_t{1} << (bit % 64);
    }
    return set;
}

// Reverses LayerBits by taking the remainder: with 100 cells, bits 7 and 107 both give index 7.
// The lower bound of 1 avoids a division by zero on an empty grid.
std::vector<int> LevelProblem::FlatIndexes(std::span<const std::uint64_t> cells) const {
    std::vector<int> indexes;
    for (std::size_t word = 0; word < cells.size(); ++word) {
        for (std::uint64_t bits = cells[word]; bits != 0; bits &= bits - 1) {
            indexes.push_back((static_cast<int>(word) * 64 + std::countr_zero(bits)) %
                              std::max(1, _model.CellCount()));
        }
    }
    // An item in both layers yields each index twice and far apart, and std::unique drops only
    // neighbours, so the sort must come first.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

}  // namespace game
