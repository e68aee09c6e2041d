#pragma once

#include "game/InGame/Items/CanPlaceOptions.h"

namespace game {

class GridCube;

// A footprint cube collected while the fit is still being decided; it is hovered afterwards,
// once the result is known. Only the cube takes part in the hovering.
struct CubeToHover {
    GridCube* gridCube{nullptr};
    CanPlaceOptions canPlaceOptions{CanPlaceOptions::None};
};

}  // namespace game
