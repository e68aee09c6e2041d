#pragma once

namespace game {

// How a shown rewarded advertisement ended, as the watch report sends it.
struct VideoAdsWatchResult {
    static constexpr const char* Watched = "watched";
    static constexpr const char* Clicked = "clicked";
    static constexpr const char* Canceled = "canceled";
};

}  // namespace game
