#pragma once

#include <optional>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/Base/SingletonBehaviour.h"

namespace engine {
class Camera;
}

namespace game {

// Follows the floor point under the finger, and notes which wall the finger is over; what
// follows this object is arranged in the scene.
class FingerTarget final : public SingletonBehaviour<FingerTarget> {
public:
    // What the scene sets: the layers the finger ray meets and the camera it is cast from.
    void Configure(engine::LayerMask floorLayer, engine::LayerMask wallLayer,
                   engine::Camera& camera);

    [[nodiscard]] bool LeftWallCollided() const noexcept { return _leftWallCollided; }
    // Where the finger ray met a wall this frame; empty in frames without a wall hit.
    [[nodiscard]] const std::optional<engine::Vector3>& WallHitPoint() const noexcept {
        return _wallHitPoint;
    }

protected:
    void Update() override;

private:
    engine::LayerMask _floorLayer;
    engine::LayerMask _wallLayer;
    engine::Ref<engine::Camera> _camera;
    bool _leftWallCollided{false};
    std::optional<engine::Vector3> _wallHitPoint;
};

}  // namespace game
