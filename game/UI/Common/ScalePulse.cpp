#include "game/UI/Common/ScalePulse.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenShortcuts.h"
#include "game/Player/ComfortSettings.h"

namespace game {
namespace {

// The engine's vector equality: within 1e-5 of each other.
bool SameScale(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    // Squared length against squared tolerance: 1e-10 is 1e-5 times itself, so no root is needed.
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

void ScalePulse::Update(engine::Transform& element, bool viewVisible, float maxScale) {
    // With reduced motion the element keeps still at its own size; out of focus too, as nobody
    // is there for it to call, and a still screen need not be drawn.
    if (!viewVisible || ComfortSettings::Current().reduceMotion ||
        !element.gameObject().GetScene().App().HasFocus()) {
        _tween.Kill();
        element.SetLocalScale(engine::Vector3{1.0f});
        return;
    }
    const engine::Vector3 scale = element.LocalScale();
    if (SameScale(scale, engine::Vector3{1.0f})) {
        _tween = engine::TweenScale(element, engine::Vector3{maxScale}, _secondsEachWay);
    } else if (SameScale(scale, engine::Vector3{maxScale})) {
        _tween = engine::TweenScale(element, engine::Vector3{1.0f}, _secondsEachWay);
    }
}

}  // namespace game
