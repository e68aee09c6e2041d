/*
 * Each frame this fits the house camera to the screen's shape, works out how far it may pan along
 * the row, applies the drag and moves the camera in x alone. The limits are derived afresh every
 * time, so a resized screen or an added room needs no notification.
 */
#include "game/Scene/MetaHouseFraming.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchDetector.h"
#include "engine/render/VirtualCamera.h"
#include "game/InGame/Meta/MetaHouse.h"
#include "game/InGame/Meta/MetaHouseData.h"
#include "game/UI/Meta/RoomUpgrade.h"

namespace game {

void MetaHouseFraming::SetHouse(MetaHouse* house, float floorWidth, float roomHeight) {
    _house = house;
    _floorWidth = floorWidth;
    _roomHeight = roomHeight;
}

void MetaHouseFraming::Update() {
    if (!_house || !_camera) return;
    const int slots = static_cast<int>(MetaHouseData::Instance().MetaRoomInfos.size()) + 1;
    const engine::Vector2 screen(App().ScreenSize());
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const float aspect = screen.x / screen.y;
    // The orthographic size is half the visible height. With 4-unit floors on a 1080x1920 screen
    // it is 2.2 * 4 / 2 / 0.5625, about 7.8.
    const float size = std::max(kVisibleSlots * _floorWidth / 2.0f / aspect, _roomHeight);
    const float halfWidth = size * aspect;

    // Slots stand along -x from the first room; the view stays within the row.
    const float first = _house->transform().Position().x;
    const float newestEnd = first - _floorWidth * (static_cast<float>(slots) - 0.5f) + halfWidth;
    const float oldestEnd = first + _floorWidth * 0.5f - halfWidth;
    const float low = std::min(newestEnd, oldestEnd);
    const float high = std::max(newestEnd, oldestEnd);
    if (slots != _slotsSeen) {
        _slotsSeen = slots;
        // A row narrower than the view puts the ends in reverse order, so it is centred: one
        // 4-unit slot at x 60 gives 62.4 and 57.6, hence 60.
        _x = newestEnd <= oldestEnd ? newestEnd : (low + high) / 2.0f;
    }

    const engine::TouchDetector& input = App().Input();
    const bool upgrading = _roomUpgrade && _roomUpgrade->Shown();
    if (input.TouchInProgress() && !upgrading) {
        const float at = input.CurrentTouch().position.x;
        // Dragging right brings the rooms to the left into view.
        if (_dragFrom) _x -= (at - *_dragFrom) * (2.0f * size / screen.y);
        _dragFrom = at;
    } else {
        // Forgetting the last point keeps the next touch from jumping the view.
        _dragFrom.reset();
    }
    _x = std::clamp(_x, low, high);

    engine::Transform& camera = _camera->transform();
    const engine::Vector3 position = camera.Position();
    camera.SetPosition({_x, position.y, position.z});
    _camera->SetOrthographicSize(size);
}

}  // namespace game
