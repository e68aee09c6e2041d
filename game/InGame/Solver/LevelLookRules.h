#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/InGame/Solver/LevelProblem.h"

namespace game {

// The rules `nook check` holds a level to so that its solutions can look like a room: no wall
// piece that can only hang in the floor row, and no drop that leaves part of a piece above the
// walls (the grid leaves out the cells outside the room, so such a drop fits with its top cut
// off). Each item is named once, by its first copy.
class LevelLookRules {
public:
    struct Rise {
        int item{0};
        engine::Vector3Int cube{0};  // the cell the drop is made on
        int rowsAbove{0};            // rows of the piece above the walls
    };

    // Wall items that hang in the floor row in every solution: no solution (found within the
    // solver's limits) hangs the item, or any copy of it, higher.
    [[nodiscard]] static std::vector<int> HungOnlyAtFloorHeight(const LevelProblem& problem);
    // For each item with such a drop, its first one.
    [[nodiscard]] static std::vector<Rise> RisingAboveWalls(const LevelProblem& problem);
};

}  // namespace game
