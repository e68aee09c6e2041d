/*
 * Moves a position between two ends at a steady speed and maps it to a yaw angle; Advance changes
 * the position and Apply only reads it.
 */
#include "game/InGame/Common/CameraSway.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Base/FloatExtensions.h"
#include "game/Player/ComfortSettings.h"

namespace game {

void CameraSway::Advance(float deltaTime) noexcept {
    if (std::abs(_destination - _t) < 0.001f) {
        _destination = -_destination;
        return;
    }
    _t += (_destination < 0.0f ? -1.0f : 1.0f) * kSpeed * deltaTime;
    // Stopping exactly on the end, however long the frame was, lets the next call see it as
    // reached and turn round.
    if ((_destination < 0.0f && _t < _destination) || (_destination >= 0.0f && _t > _destination))
        _t = _destination;
}

void CameraSway::Apply(engine::GameObject* rig, float maxAngle) const {
    if (rig == nullptr) return;
    const float share = std::clamp(FloatExtensions::ReMap(_t, -1.0f, 1.0f, 0.0f, 1.0f), 0.0f, 1.0f);
    // Reduced motion keeps the rig still, facing straight on.
    const float angle =
        ComfortSettings::Current().reduceMotion ? 0.0f : glm::mix(-maxAngle, maxAngle, share);
    rig->transform().SetEulerAngles({0.0f, angle, 0.0f});
}

}  // namespace game
