#pragma once

namespace game {

// The repeating picture a room surface's paint carries, multiplied into its colour.
enum class SurfacePattern { None, Planks, Tiles, Stripes, Dots, Checks };

}  // namespace game
