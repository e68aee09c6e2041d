#pragma once

namespace game {

// Event names of a level's life and of the rewards around it.
struct LevelEvents {
    // (const LevelData* level, bool firstSet)
    static constexpr const char* OnLevelLoaded = "OnLevelLoaded";
    // ()
    static constexpr const char* OnLevelCompleted = "OnLevelCompleted";
    // ()
    static constexpr const char* OnLevelRestart = "OnLevelRestart";
    // (const LevelData* level), always null
    static constexpr const char* OnLevelUnloaded = "OnLevelUnloaded";
    // ()
    static constexpr const char* OnCoinsUIUpdated = "OnCoinsUIUpdated";
    // (std::string designName)
    static constexpr const char* OnDesignUnlocked = "OnDesignUnlocked";
    // (std::string adPlacement)
    static constexpr const char* OnRewardAdDisplayedAndRewarded = "OnRewardAdDisplayedAndRewarded";
    // Nothing raises or hears these two; the names are kept for content and tools.
    static constexpr const char* OnInterstitialAdsCompleted = "OnInterstitialAdsCompleted";
    static constexpr const char* OnRoomChoose = "OnRoomChoosed";
};

}  // namespace game
