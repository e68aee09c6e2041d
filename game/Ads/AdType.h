#pragma once

#include <cstdint>

namespace game {

// Kind of advertisement, as the analytics reports name it; the game's own ads are all Rewarded.
enum class AdType : std::int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };

}  // namespace game
