#pragma once

#include "engine/events/Event.h"

namespace game {

// Event names of the game flow. Arguments: none.
struct GameEvents {
    static constexpr engine::Event<> GameStarted{"GameStarted"};
};

}  // namespace game
