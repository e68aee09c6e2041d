#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/InGame/Levels/LevelsSetData.h"
#include "game/InGame/Rooms/RoomData.h"

namespace game {

// Whether a level's items can stand in its room at all: items turn between the walls whenever
// the player carries them there, so each must fit the room both ways, and together they must fit
// into the cells the room's fixed objects leave free. Shared by the loader and by levels that
// come from a link or the editor.
struct LevelRoomFit {
    // One message per problem, empty when the items fit.
    [[nodiscard]] static std::vector<std::string> Problems(const LevelsSetData& set,
                                                           const RoomData& room,
                                                           std::string_view roomId);
    // Characters, not bytes, of a UTF-8 text: what a label shows.
    [[nodiscard]] static std::size_t Characters(std::string_view text);
};

}  // namespace game
