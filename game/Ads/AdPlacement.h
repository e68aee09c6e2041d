#pragma once

namespace game {

// Where in the game an advertisement is shown.
struct AdPlacement {
    // The rewarded ad that doubles a won level's coins.
    static constexpr const char* RewardAfterLevel = "reward_after_level";
};

}  // namespace game
