#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Scene;
}

namespace game {

class LevelData;

// The tidiest way to furnish the level the solver finds (the one the hints and the autoplayer
// follow), drawn in the room being edited as ghosts: see-through boxes on the cells each item
// would take, a colour per item, while the items themselves wait on the storage platform.
struct SolutionGhosts {
    // The cells of each item's ghost, by item; empty, with nothing drawn, when no solution was
    // found or the scene has no grid.
    static std::vector<std::vector<engine::Vector3Int>> Place(engine::Scene& scene,
                                                              const LevelData& level);
};

}  // namespace game
