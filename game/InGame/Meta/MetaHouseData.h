#pragma once

#include <memory>
#include <vector>

#include "game/InGame/Meta/MetaRoomInfo.h"

namespace game {

// The meta house's rooms and levels, in memory only: nothing saves them, so every launch (every
// engine::Application) starts with a fresh house.
class MetaHouseData {
public:
    // The house's rooms in order; a room's index is its Id.
    std::vector<MetaRoomInfo> MetaRoomInfos;

    // The current application's instance, made on first use.
    [[nodiscard]] static MetaHouseData& Instance();
    // Makes the instance if there is none, then empties its room list.
    static void Create();

    // Raises the room's level by one, then raises "OnRoomUpgraded" (roomId). An id that is no
    // room's is a logged error and changes nothing.
    void UpgradeRoom(int roomId);
    // Appends a room at level 1 after the last one and returns its record.
    MetaRoomInfo AddNewRoom();

private:
    struct InstanceSlot {
        std::unique_ptr<MetaHouseData> instance;
    };
};

}  // namespace game
