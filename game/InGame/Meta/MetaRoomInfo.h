#pragma once

#include <cstdint>

namespace game {

// One room of the meta house: its place in the house's list and its level.
struct MetaRoomInfo {
    // The room's index in MetaHouseData::MetaRoomInfos and among the house's room objects.
    std::int32_t Id{0};
    // 1 when the room is made, one more per upgrade, no upper bound.
    std::int32_t Level{1};

    friend bool operator==(const MetaRoomInfo&, const MetaRoomInfo&) = default;
};

}  // namespace game
