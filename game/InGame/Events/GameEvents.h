#pragma once

#include "engine/events/Event.h"

namespace game {

// Event names of the game flow. Arguments: none.
struct GameEvents {
    static constexpr engine::Event<> GameStarted{"GameStarted"};
    // Raised just before the player's progress is replaced by a new save: the running level is
    // dropped first, so nothing it saves on its way out survives the clearing.
    static constexpr engine::Event<> ProgressClearing{"ProgressClearing"};
};

}  // namespace game
