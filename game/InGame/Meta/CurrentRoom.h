#pragma once

#include <memory>

#include "game/InGame/Meta/MetaRoomData.h"

namespace game {

// A room the meta house starts with, as set in the scene.
struct CurrentRoom {
    std::shared_ptr<const MetaRoomData> RoomData;
};

}  // namespace game
