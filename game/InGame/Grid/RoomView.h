#pragma once

#include "engine/math/Math.h"

namespace game {

// The isometric view every room camera has: it looks at the room's back corner from the open
// front, from above. Which faces of the grid a finger can reach depends on it (FingerReach).
struct RoomView {
    [[nodiscard]] static engine::Quaternion Rotation();
    // The direction the camera looks in, world space.
    [[nodiscard]] static engine::Vector3 Forward();
};

}  // namespace game
