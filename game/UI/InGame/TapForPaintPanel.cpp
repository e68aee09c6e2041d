/*
 * Turns a press on the panel into a world point and passes it to the registered handlers. The main
 * camera is taken at start and looked up again on a press while there is none; without a camera
 * the press is dropped.
 */
#include "game/UI/InGame/TapForPaintPanel.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

namespace game {

void TapForPaintPanel::AddOnTapListener(const void* owner,
                                        std::function<void(engine::Vector3)> handler) {
    _onTapEvent.emplace_back(owner, std::move(handler));
}

void TapForPaintPanel::RemoveOnTapListeners(const void* owner) {
    // Owners are compared by address, so one call removes all of an owner's handlers, and an
    // unknown owner changes nothing.
    std::erase_if(_onTapEvent, [owner](const auto& entry) { return entry.first == owner; });
}

void TapForPaintPanel::Start() {
    _camera = engine::Camera::Main();
}

void TapForPaintPanel::OnPointerDown(const engine::PointerEventData& eventData) {
    if (!_camera) _camera = engine::Camera::Main();
    const engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    const engine::Vector3 onNearPlane =
        camera->ScreenToWorldPoint({eventData.pressPosition.x, eventData.pressPosition.y, 0.0f});
    const engine::Vector3 point = onNearPlane + camera->transform().Forward() * kDepthBeyondCamera;
    // A handler may remove itself (the phase ends on a tap).
    const auto handlers = _onTapEvent;
    for (const auto& [owner, handler] : handlers) handler(point);
}

}  // namespace game
