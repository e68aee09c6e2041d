#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

// The player's progress and settings, kept in memory and in the file "save.bin" of the
// application's persistent data directory. There is one instance per Application, loaded on the
// first call to Instance() and kept until the application ends. Every change to a saved value is
// followed by Save() from the code that made it. Main thread only.
class PlayerData {
public:
    // Saved.
    bool VibrationOn{true};
    bool SoundOn{true};
    std::string LastDesignName;
    std::int32_t CurrentLevelIndex{0};
    std::int32_t Coins{0};
    std::vector<std::string> UnlockedDesigns;
    bool TutorialCompleted{false};
    bool PrivacyAndTermsAccepted{false};
    bool Rated{false};

    // Not saved: back to these values on every launch.
    float LastRateTime{0.0f};  // seconds of unscaled time
    std::filesystem::path SaveFile;

    // The current application's instance; the first call loads the save file, or starts and
    // writes a new save when there is none or it cannot be read.
    [[nodiscard]] static PlayerData& Instance();

    // Resets the saved values to those of a new save (the unsaved ones stay) and saves; returns
    // whether the save was written.
    bool NewSave();
    // Loads SaveFile; a missing, unreadable, truncated or other-version file is replaced by a
    // new save without a message.
    void Read();
    // Writes the whole record to SaveFile, retrying a failed write up to three attempts in all.
    // Returns false, after logging one error, when every attempt failed; the values in memory
    // stay as they are and the game goes on.
    bool Save();

    // The record of the saved values.
    [[nodiscard]] std::vector<std::uint8_t> GetBinaryData() const;
    // Parses a record; bytes after its end are ignored. Empty for another version and for a
    // record that ends early or holds an impossible length or count.
    [[nodiscard]] static std::optional<PlayerData> ProcessPlayerData(
        std::span<const std::uint8_t> data);
    // Copies every saved value of `playerData` into this one.
    void ApplyPlayerData(const PlayerData& playerData);

    // Buys a design: pays `cost` from Coins, adds the design, saves, then raises
    // "OnDesignUnlocked" (designName) and "OnCoinsUIUpdated". Returns whether this call unlocked
    // it; a design already unlocked (exact name), a negative cost or too few coins change nothing.
    bool UnlockDesign(const std::string& designName, std::int32_t cost);

private:
    // The format version written and the only one read.
    static constexpr std::int32_t _version = 1;

    struct InstanceSlot {
        std::unique_ptr<PlayerData> instance;
    };

    static void Create();
};

}  // namespace game
