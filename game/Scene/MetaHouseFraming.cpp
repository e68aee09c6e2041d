#include "game/Scene/MetaHouseFraming.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/InGame/Meta/MetaHouse.h"
#include "game/InGame/Meta/MetaHouseData.h"

namespace game {

void MetaHouseFraming::SetHouse(MetaHouse* house, float floorWidth, float roomHeight) {
    _house = house;
    _floorWidth = floorWidth;
    _roomHeight = roomHeight;
}

void MetaHouseFraming::Update() {
    if (!_house || !_camera) return;
    const int slots = static_cast<int>(MetaHouseData::Instance().MetaRoomInfos.size()) + 1;
    const engine::Vector3 first = _house->transform().Position();
    const float rowWidth = _floorWidth * static_cast<float>(slots);
    const engine::Vector2 screen(App().ScreenSize());
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    engine::Transform& camera = _camera->transform();
    // Slots stand along -x from the first room; the camera keeps its depth and height.
    const engine::Vector3 at = camera.Position();
    camera.SetPosition({first.x - _floorWidth * static_cast<float>(slots - 1) / 2.0f, at.y, at.z});
    _camera->SetOrthographicSize(std::max(rowWidth / 2.0f / aspect, _roomHeight) * 1.1f);
}

}  // namespace game
