#pragma once

namespace game {

// Event names of the game flow. Arguments: none.
struct GameEvents {
    static constexpr const char* GameStarted = "GameStarted";
};

}  // namespace game
