#pragma once

namespace game {

// Which face of a grid cube: the bottom one, the one towards the left wall (+x) or the one
// towards the right wall (-z). Matches the CanPlaceOptions surfaces one to one.
enum class GridSide {
    Floor = 0,
    LeftWall = 1,
    RightWall = 2,
};

}  // namespace game
