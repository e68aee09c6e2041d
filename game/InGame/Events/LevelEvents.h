#pragma once

#include <string>

#include "engine/events/Event.h"

namespace game {

class LevelData;

// Event names of a level's life and of the rewards around it.
struct LevelEvents {
    // (const LevelData* level, bool firstSet)
    static constexpr engine::Event<const LevelData*, bool> OnLevelLoaded{"OnLevelLoaded"};
    // ()
    static constexpr engine::Event<> OnLevelCompleted{"OnLevelCompleted"};
    // ()
    static constexpr engine::Event<> OnLevelRestart{"OnLevelRestart"};
    // (const LevelData* level), always null
    static constexpr engine::Event<const LevelData*> OnLevelUnloaded{"OnLevelUnloaded"};
    // ()
    static constexpr engine::Event<> OnCoinsUIUpdated{"OnCoinsUIUpdated"};
    // (std::string designName)
    static constexpr engine::Event<std::string> OnDesignUnlocked{"OnDesignUnlocked"};
    // (std::string adPlacement)
    static constexpr engine::Event<std::string> OnRewardAdDisplayedAndRewarded{
        "OnRewardAdDisplayedAndRewarded"};
    // Nothing raises or hears these two; the names are kept for content and tools.
    static constexpr engine::Event<> OnInterstitialAdsCompleted{"OnInterstitialAdsCompleted"};
    static constexpr engine::Event<> OnRoomChoose{"OnRoomChoosed"};
};

}  // namespace game
