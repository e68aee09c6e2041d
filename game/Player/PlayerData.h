#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
    // Coins already in Coins (and on disk) that the coin counter does not show yet: a reward
    // whose coin flight has not landed.
    std::int32_t CoinsInFlight{0};

    // The designs a new save owns; the rest are bought with coins.
    static constexpr std::array<std::string_view, 3> kStartingDesigns{"Modern01", "Modern02",
                                                                      "Norse01"};

    // No record the game writes comes near this; reading stops here, however big the file is.
    static constexpr std::size_t kMaxRecordBytes = 1 << 20;

    // The current application's instance; the first call loads the save file, or starts and
    // writes a new save when there is none or it cannot be used.
    [[nodiscard]] static PlayerData& Instance();
    // Where a save that could not be used is kept: "save.bin.bad" beside it.
    [[nodiscard]] static std::filesystem::path BadFileOf(const std::filesystem::path& saveFile);

    // Resets the saved values to those of a new save (the unsaved ones stay) and saves; returns
    // whether the save was written.
    bool NewSave();
    // Loads SaveFile. Only a missing file starts a new save quietly. A file that cannot be read
    // (after retries of failures that may pass), is not a regular file, or is not a valid
    // record is logged, kept as BadFileOf(SaveFile) - the first one of this instance only - and
    // replaced by a new save.
    void Read();
    // Writes the whole record to SaveFile, retrying a failed write up to three attempts in all.
    // Returns false, after logging one error, when every attempt failed; the values in memory
    // stay as they are and the game goes on.
    bool Save();

    // The record of the saved values.
    [[nodiscard]] std::vector<std::uint8_t> GetBinaryData() const;
    // Parses a record; bytes after its end are ignored. Empty for another version and for a
    // record that ends early or holds an impossible length or count, or a negative level or
    // balance.
    [[nodiscard]] static std::optional<PlayerData> ProcessPlayerData(
        std::span<const std::uint8_t> data);
    // Copies every saved value of `playerData` into this one.
    void ApplyPlayerData(const PlayerData& playerData);

    // A level won: the next level number and `reward` coins, saved in one record so that a kill
    // at any moment leaves both or neither. Counts saturate. The coins wait in CoinsInFlight.
    bool RecordWin(std::int32_t reward);
    // More coins for the same win (the doubled reward), saved at once and waiting in
    // CoinsInFlight too. Saturates; a negative amount adds nothing.
    bool AddReward(std::int32_t reward);
    // A restart from the win screen: the level number goes back and the coins of that win are
    // taken back, in one record, so the replay earns them again; then raises "OnCoinsUIUpdated".
    bool UndoWin();
    // A coin flight landed: the counter may show up to `coins` more.
    void LandCoins(std::int32_t coins);
    // The balance the coin counter shows.
    [[nodiscard]] std::int32_t CountedCoins() const noexcept { return Coins - CoinsInFlight; }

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
    // Logs why SaveFile cannot be used, keeps it aside and starts a new save.
    void Discard(const std::string& reason);

    bool _badFileKept{false};
    std::int32_t _coinsOfLastWin{0};  // banked by RecordWin and AddReward since the last win
};

}  // namespace game
