#include "game/InGame/Rooms/RoomData.h"

namespace game {

RoomData::RoomData(bool isSpecialRoom, engine::Color specialRoomBackgroundColor,
                   engine::TemplateId roomPrefab, float cellSize, engine::Vector3Int roomSize,
                   std::vector<InitialObject> initialInvisibleObjects)
    : _isSpecialRoom(isSpecialRoom),
      _specialRoomBackgroundColor(specialRoomBackgroundColor),
      _roomPrefab(std::move(roomPrefab)),
      _cellSize(cellSize),
      _roomSize(roomSize),
      _initialInvisibleObjects(std::move(initialInvisibleObjects)) {}

engine::Vector3 RoomData::GetCenterOffset(engine::Vector3 roomPosition) const noexcept {
    // The room's pivot is its back corner and its cubes run along -x and +z from there, so the
    // corner goes half a room the other way.
    return {roomPosition.x + static_cast<float>(_roomSize.x) * 0.5f * _cellSize, roomPosition.y,
            roomPosition.z - static_cast<float>(_roomSize.z) * 0.5f * _cellSize};
}

}  // namespace game
