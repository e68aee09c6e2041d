#pragma once

#include "engine/events/Event.h"

namespace game {

// Event names of the meta house.
struct MetaEvents {
    // (int roomId)
    static constexpr engine::Event<int> OnRoomUpgraded{"OnRoomUpgraded"};
};

}  // namespace game
