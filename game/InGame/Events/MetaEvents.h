#pragma once

namespace game {

// Event names of the meta house.
struct MetaEvents {
    // (int roomId)
    static constexpr const char* OnRoomUpgraded = "OnRoomUpgraded";
};

}  // namespace game
