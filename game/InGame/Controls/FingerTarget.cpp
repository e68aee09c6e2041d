/*
 * While a touch is in progress, one camera ray through the finger is tested against the floor and
 * wall layers separately. A floor hit moves this object, and a wall hit sets the point and side
 * that other code reads.
 */
#include "game/InGame/Controls/FingerTarget.h"

#include "engine/content/ContentNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game {
namespace {

constexpr float kTouchDistance = 100.0f;

}  // namespace

void FingerTarget::Configure(engine::LayerMask floorLayer, engine::LayerMask wallLayer,
                             engine::Camera& camera) {
    _floorLayer = floorLayer;
    _wallLayer = wallLayer;
    _camera = &camera;
}

void FingerTarget::Update() {
    // Cleared ahead of the early return, so a wall point does not outlive its touch.
    _wallHitPoint.reset();
    const engine::TouchDetector& input = App().Input();
    if (!input.TouchInProgress() || !_camera) return;
    const engine::Ray ray = _camera->ScreenPointToRay(input.CurrentTouch().position);
    if (const auto floor = engine::Physics::Raycast(ray, kTouchDistance, _floorLayer)) {
        transform().SetPosition(floor->point);
    }
    if (const auto wall = engine::Physics::Raycast(ray, kTouchDistance, _wallLayer)) {
        // Written only on a wall hit: between hits the side keeps its last value.
        _leftWallCollided = engine::NamesEqualIgnoringCase(wall->gameObject->Name(), "leftWall");
        _wallHitPoint = wall->point;
    }
}

}  // namespace game
