#pragma once

#include <vector>

#include "engine/content/AssetIds.h"
#include "engine/math/Math.h"
#include "game/InGame/Rooms/InitialObject.h"

namespace game {

// A room: its grid, its scene template and the cells its fixed objects take. Read-only in play.
class RoomData {
public:
    RoomData() = default;
    RoomData(bool isSpecialRoom, engine::Color specialRoomBackgroundColor,
             engine::TemplateId roomPrefab, float cellSize, engine::Vector3Int roomSize,
             std::vector<InitialObject> initialInvisibleObjects);

    // A special room keeps its own look: no designs are offered and its background colour is
    // used instead of a design's.
    [[nodiscard]] bool IsSpecialRoom() const noexcept { return _isSpecialRoom; }
    [[nodiscard]] engine::Color SpecialRoomBackgroundColor() const noexcept {
        return _specialRoomBackgroundColor;
    }
    [[nodiscard]] const engine::TemplateId& RoomPrefab() const noexcept { return _roomPrefab; }
    // Edge length of one grid cube in world units.
    [[nodiscard]] float CellSize() const noexcept { return _cellSize; }
    // Number of grid cubes along x, y (up) and z.
    [[nodiscard]] engine::Vector3Int RoomSize() const noexcept { return _roomSize; }
    // A fresh copy on every call, so callers may change it freely.
    [[nodiscard]] std::vector<InitialObject> InitialInvisibleObjects() const {
        return _initialInvisibleObjects;
    }

    // Where to put the room instance so that `roomPosition` is the middle of its floor in x and
    // z; the height is left as given.
    [[nodiscard]] engine::Vector3 GetCenterOffset(engine::Vector3 roomPosition) const noexcept;

private:
    bool _isSpecialRoom{false};
    engine::Color _specialRoomBackgroundColor;
    engine::TemplateId _roomPrefab;
    float _cellSize{1.0f};
    engine::Vector3Int _roomSize{0, 0, 0};
    std::vector<InitialObject> _initialInvisibleObjects;
};

}  // namespace game
