#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "game/InGame/Solver/LevelListRules.h"
#include "game/InGame/Solver/LevelMeasures.h"

namespace game {

// The stretch of a long level list a level's measures let it stand in, by the list's rules:
// the decisions that matter its position asks for (LevelListRules::decisionFloors) and, from
// combinedFrom on, the mechanics it must need. A level with fewer decisions than the first
// floor is a lesson or a breather.
struct LevelBand {
    std::string name;  // "lesson", "early", "middle" or "late"
    std::size_t from{1};
    std::optional<std::size_t> to;  // none: to the end of any list
    // The list's last level also asks for items and mechanics; this one would do.
    bool finale{false};

    [[nodiscard]] static LevelBand Of(const LevelMeasures& measures, int items,
                                      const LevelListRules& rules = kLevelListRules);
    // "late, positions 41 on (could close a list)", "lesson or breather, positions 1-5".
    [[nodiscard]] std::string Text() const;
};

}  // namespace game
