#pragma once

#include <cstdint>

namespace game {

// The phases of a level. The values are stored and reported, so they are not the running order.
enum class Phase : std::int32_t {
    LevelLoading = 0,
    ChoosingRoomSet = 1,
    ChoosingRoomDesign = 2,
    Decoration = 3,
    LevelCompleted = 4,
    Town = 5,
};

}  // namespace game
