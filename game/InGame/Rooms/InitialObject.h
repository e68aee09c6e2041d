#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace game {

// A fixed object of a room that takes grid cells, such as a door or a radiator.
struct InitialObject {
    // Solid: its cubes are room geometry that items can stand on or against.
    bool HasVolume{false};
    // The cells (i, j, k) it occupies; inside the room.
    std::vector<engine::Vector3Int> GridIndexes;

    friend bool operator==(const InitialObject&, const InitialObject&) = default;
};

}  // namespace game
