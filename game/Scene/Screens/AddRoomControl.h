#pragma once

#include "engine/core/Scene.h"

namespace game {

struct ScreenKit;

// The template of the meta house's add-room control: a world-space canvas, standing on its
// position (the pivot is the middle of its bottom edge), with a round "+" button over an
// "Add room" caption. The button calls the AddNewRoom on the canvas's object. About 1.2 world
// units wide; the house gives it its event camera.
[[nodiscard]] engine::Template MakeAddRoomControl(const ScreenKit& kit);

}  // namespace game
