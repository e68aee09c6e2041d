/*
 * Swings a position between -1 and 1 and shows it as a rig's turn about the vertical axis. Advance
 * moves the position by the frame's time; Apply only reads it.
 */
#include "game/InGame/Common/CameraSway.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Base/FloatExtensions.h"

namespace game {

void CameraSway::Advance(float deltaTime) noexcept {
    if (std::abs(_destination - _t) < 0.001f) {
        _destination = -_destination;
        return;
    }
    // A full swing from -1 to 1 takes 2 / 0.6, about 3.3 seconds.
    _t += (_destination < 0.0f ? -1.0f : 1.0f) * kSpeed * deltaTime;
    if ((_destination < 0.0f && _t < _destination) || (_destination >= 0.0f && _t > _destination))
        _t = _destination;
}

void CameraSway::Apply(engine::GameObject* rig, float maxAngle) const {
    if (rig == nullptr) return;
    const float share = std::clamp(FloatExtensions::ReMap(_t, -1.0f, 1.0f, 0.0f, 1.0f), 0.0f, 1.0f);
    rig->transform().SetEulerAngles({0.0f, glm::mix(-maxAngle, maxAngle, share), 0.0f});
}

}  // namespace game
