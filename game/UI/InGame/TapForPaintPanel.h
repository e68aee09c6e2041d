#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerDownHandler.h"

namespace engine {
class Camera;
}

namespace game {

// The full-screen panel of the design choosing phase: a touch anywhere on it becomes a point in
// the scene, 4 units beyond the camera's near plane under the finger, for the paint splat.
class TapForPaintPanel final : public engine::Component, public engine::PointerDownHandler {
public:
    static constexpr float kDepthBeyondCamera = 4.0f;

    // OnTapEvent: every handler of `owner` is removed by RemoveOnTapListeners(owner).
    void AddOnTapListener(const void* owner, std::function<void(engine::Vector3)> handler);
    void RemoveOnTapListeners(const void* owner);

    void OnPointerDown(const engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::Camera> _camera;
    std::vector<std::pair<const void*, std::function<void(engine::Vector3)>>> _onTapEvent;
};

}  // namespace game
