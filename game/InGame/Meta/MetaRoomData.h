#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace game {

// An authored meta room: the room object's template (carrying a MetaRoom), the design it is
// shown in and the template of its decoration set (carrying MetaRoomObjects).
class MetaRoomData {
public:
    MetaRoomData(engine::Template roomPrefab, std::string roomDesignName, engine::Template items)
        : _roomPrefab(std::move(roomPrefab)),
          _roomDesignName(std::move(roomDesignName)),
          _items(std::move(items)) {}

    [[nodiscard]] const engine::Template& RoomPrefab() const noexcept { return _roomPrefab; }
    [[nodiscard]] const std::string& RoomDesignName() const noexcept { return _roomDesignName; }
    [[nodiscard]] const engine::Template& Items() const noexcept { return _items; }

private:
    engine::Template _roomPrefab;
    std::string _roomDesignName;
    engine::Template _items;
};

}  // namespace game
