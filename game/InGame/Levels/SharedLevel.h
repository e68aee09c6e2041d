#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/Content/ContentDatabase.h"
#include "game/Content/LevelDraft.h"

namespace game {

// A level someone shared as a code, or one a player made, made ready to play outside the level
// list: decoded, checked as `nook check` checks a level, proven winnable, and worth no coins.
struct SharedLevel {
    // Null, with a sentence for the player in `error`, when the code cannot be played.
    std::shared_ptr<const LevelData> level;
    std::string error;

    [[nodiscard]] static SharedLevel Open(std::string_view code, const ContentDatabase& content);
    [[nodiscard]] static SharedLevel Open(LevelDraft draft, const ContentDatabase& content);
};

}  // namespace game
