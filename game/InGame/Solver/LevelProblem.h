#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/InGame/Grid/GridModel.h"
#include "game/InGame/Grid/ItemPose.h"
#include "game/InGame/Solver/Mechanic.h"

namespace game {

class ItemData;
class LevelsSetData;
class RoomData;

// A level as the solver sees it: the room's grid with its fixed objects, and for every item each
// distinct set of cells a single drag can put it on (the touched cell, after how many turns).
// A drag touches only faces a finger can select (FingerReach, seen as the room camera sees
// them), so a level whose every solution needs a hidden cell is not solved.
// Since fixed objects never move, whether a drop fits depends on the other items only through
// the cells they fill, so a level is solved by choosing one candidate per item with no two
// sharing a cell. Cell sets are bit sets of Words() 64-bit words over the grid's two layers
// (GridLayers): the items' layer at a cell's flat index, the floor coverings' layer one cell
// count further on. A covering takes bits of its own layer only, a floor item of the items'
// layer only, a wall item of both: so a floor item stands over a covering, and nothing else
// changes.
class LevelProblem {
public:
    struct Candidate {
        int pose{0};                   // index into the item's Poses
        engine::Vector3Int cube{0};    // the cell a finger drops the item on
        engine::Vector3Int anchor{0};  // where the grid anchors it
        int cellCount{0};
        // Where on the cube's face a finger ray meets it first, in cells (FingerReach).
        engine::Vector3 touch{0.0f};
    };
    struct Item {
        std::string name;
        // Items with the same data are interchangeable, and share the id of the first of them;
        // the solver counts their swaps once.
        int kind{0};
        // Unturned, a floor item has its back to the right wall, or else to the left one.
        bool nearRightWall{true};
        // A floor covering: it takes the coverings' layer.
        bool covering{false};
        std::vector<ItemPose> poses;
        std::vector<Candidate> candidates;
    };

    // Every item of the set in the room, by id.
    [[nodiscard]] static LevelProblem Build(const RoomData& room, const LevelsSetData& set);
    [[nodiscard]] static LevelProblem Build(GridModel model,
                                            std::span<const ItemData* const> items);

    // The same level with one mechanic taken away, to prove that the level needs it: with Turn,
    // items stay in the pose they start in; with Hole, every hole is filled (the item takes its
    // whole box); with Surface, nothing stands on a fixed object's top; with TallAgainstWall, a
    // standing item taller than one cell keeps off both walls above the floor row. Items keep
    // their ids and kinds; candidates are renumbered.
    [[nodiscard]] LevelProblem Without(Mechanic mechanic) const;
    // Whether this candidate uses the mechanic, as Without takes it away (a candidate uses Hole
    // when its pose has holes).
    [[nodiscard]] bool Uses(int item, int candidate, Mechanic mechanic) const;

    [[nodiscard]] const GridModel& Model() const noexcept { return _model; }
    [[nodiscard]] int Words() const noexcept { return _words; }
    [[nodiscard]] const std::vector<Item>& Items() const noexcept { return _items; }
    // The cells of one candidate: Words() words.
    // Inline: the searches ask for cells more than for anything else.
    [[nodiscard]] std::span<const std::uint64_t> Cells(int item, int candidate) const noexcept {
        const auto& cells = _cells[static_cast<std::size_t>(item)];
        return std::span<const std::uint64_t>(cells).subspan(
            static_cast<std::size_t>(candidate) * static_cast<std::size_t>(_words),
            static_cast<std::size_t>(_words));
    }
    // The bits of these flat indexes in these layers.
    [[nodiscard]] std::vector<int> LayerBits(std::span<const int> flatIndexes,
                                             GridLayers layers) const;
    // A bit set of these bits; a flat index alone is its cell in the items' layer.
    [[nodiscard]] std::vector<std::uint64_t> CellSet(std::span<const int> bits) const;
    // The flat indexes of the cells a bit set holds in either layer, ascending, each once.
    [[nodiscard]] std::vector<int> FlatIndexes(std::span<const std::uint64_t> cells) const;

private:
    // Every distinct drop of the item from its poses; replaces what it had.
    void FindCandidates(std::size_t id);

    GridModel _model;
    int _words{1};
    std::vector<Item> _items;
    // Per item, its candidates' cells one after another.
    std::vector<std::vector<std::uint64_t>> _cells;
};

}  // namespace game
