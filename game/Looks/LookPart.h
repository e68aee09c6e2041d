#pragma once

namespace game {

// Which part of a room template a shape of a room's look belongs to: its `subMesh`. A
// furniture look has only Furniture.
enum class LookPart {
    Furniture = 0,  // drawn in the shapes' own colours
    RightWall = 1,  // painted with the right wall
    LeftWall = 2,   // painted with the left wall
    Skirting = 3,   // takes the skirting material
    Window = 4,     // takes the window material
    Floor = 5,      // painted with the floor
};

inline constexpr int kLookPartCount = 6;

}  // namespace game
