/*
 * Fixes the room camera's pitch and yaw, and derives its view direction from them.
 */
#include "game/InGame/Grid/RoomView.h"

namespace game {

engine::Quaternion RoomView::Rotation() {
    return engine::EulerToQuaternion({30.0f, 135.0f, 0.0f});
}

engine::Vector3 RoomView::Forward() {
    return Rotation() * engine::Vector3{0.0f, 0.0f, 1.0f};
}

}  // namespace game
