#pragma once

#include "engine/core/Scene.h"

namespace game {

// The template every grid cube is made from, authored for a cell size of 1: a "GridCube" root
// with a GridCube and three face children ("Floor", "LeftWall", "RightWall"), each a quad with
// the "GridFace" material and a thin touch collider with a GridCubeSide on `gridLayer`, plus
// three geometry collider children on `geometryLayer`. The face material is shared until a cube
// first touches it; from then on each face has its own instance.
[[nodiscard]] engine::Template GridCubeTemplate(int gridLayer, int geometryLayer);

}  // namespace game
