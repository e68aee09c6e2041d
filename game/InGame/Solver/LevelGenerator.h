#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/InGame/Rooms/InitialObject.h"
#include "game/InGame/Solver/LevelDifficulty.h"
#include "game/InGame/Solver/LevelMeasures.h"

namespace game {

class ItemData;

// A closed range of a measure; the full range by default.
struct MeasureRange {
    double low{-std::numeric_limits<double>::infinity()};
    double high{std::numeric_limits<double>::infinity()};

    [[nodiscard]] bool Contains(double value) const noexcept {
        return value >= low && value <= high;
    }
};

// What a generated level must measure: its careful decisions, first-drop doom, difficulty and
// item count within their ranges, every mechanic of `needs` needed, and at least `minNeeded`
// mechanics needed in all.
struct MeasureTarget {
    MeasureRange decisions;
    MeasureRange doom;
    MeasureRange difficulty;
    unsigned needs{0};
    int minNeeded{0};
    int minItems{2};
    int maxItems{12};

    [[nodiscard]] bool Contains(const LevelMeasures& measures, int items) const noexcept;
};

// Writes levels for a room. Each attempt furnishes the room tidily from a pool of pieces: the
// largest first, tall floor pieces with their backs to a wall, wall pieces hung above the floor,
// nothing in the cells in front of a window or a door and nothing hidden behind a taller piece,
// each piece where it touches the most walls, fixed furniture and pieces already there. That
// arrangement is a solution by construction. The level is then grown from it, largest pieces
// first: each further piece is a distractor that takes space the others could have used, and
// the measures are taken again until they land in the band. The first candidate in the band
// that the solver proves is kept. The same seed gives the same level.
class LevelGenerator {
public:
    // A piece the room may hold: at most `copies` of it.
    struct Piece {
        const ItemData* item{nullptr};
        int copies{1};
    };
    struct Level {
        // Indexes into the pool, largest piece first: the level's items in this order.
        std::vector<int> pieces;
        // Per item, the candidate of the tidy arrangement it was grown from.
        std::vector<int> arrangement;
        // How much of the room that arrangement covers.
        LevelFill fill;
        LevelMeasures measures;
        int attempt{0};
    };
    struct Options {
        MeasureTarget band;
        std::uint64_t seed{1};
        int attempts{60};
        // The careful play-outs of each measurement, and their seed (the check's, so that the
        // level measures the same there).
        int playOuts{64};
        std::uint64_t measureSeed{1};
        // Told of every candidate measured, in or out of the band; may be empty.
        std::function<void(const Level&)> onMeasured;
    };

    // The cells of a room no piece may take: one cell deep in front of each window and door
    // (the cells of fixed objects without volume that lie against a wall).
    // Per flat index of the room's grid.
    [[nodiscard]] static std::vector<bool> KeptClear(
        engine::Vector3Int roomSize, const std::vector<InitialObject>& fixedObjects);

    // The first level in the band, or nothing when no attempt made one.
    [[nodiscard]] static std::optional<Level> Generate(
        engine::Vector3Int roomSize, const std::vector<InitialObject>& fixedObjects,
        std::span<const Piece> pool, const Options& options);
};

}  // namespace game
