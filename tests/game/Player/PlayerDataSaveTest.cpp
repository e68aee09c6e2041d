#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "game/Player/PlayerData.h"
#include "tests/game/Player/SaveDirectory.h"

namespace game {
namespace {

using engine::LogLevel;

TEST(PlayerDataSave, UnwritableDirectoryLogsOneErrorAndTheGameGoesOn) {
    SaveDirectory root;
    // A regular file where a directory is needed: no save can be created below it, even as root.
    std::ofstream(root.path / "blocker") << "not a directory";
    engine::Application::Options options;
    options.persistentDataPath = root.path / "blocker" / "data";
    engine::Application app(std::move(options));

    // Capturing starts before the first Instance(), which finds no save and tries to write a new
    // one; that attempt gives the first error.
    engine::LogCapture log;
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(log.Count(LogLevel::Error, "[PlayerData] cannot write"), 1) << "the first new save";
    EXPECT_EQ(data.Coins, 0);

    log.Clear();
    data.Coins = 40;
    // Starts as true, so the check below proves that Save() returned false.
    bool saved = true;
    EXPECT_NO_THROW(saved = data.Save());
    EXPECT_FALSE(saved);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].message.find((root.path / "blocker" / "data" / "save.bin").string()),
              std::string::npos);
    EXPECT_EQ(data.Coins, 40) << "the values in memory are kept";
}

// A file at a temporary name may be another writer's, half written: a save neither uses nor
// removes it, so it can never rename someone else's file into place.
TEST(PlayerDataSave, ATemporaryFileOfAnotherWriterIsLeftAlone) {
    SaveDirectory directory;
    const std::string theirs = "another writer's half-written record";
    std::vector<std::filesystem::path> temporaries = {directory.path / "save.bin.tmp"};
    temporaries.push_back(directory.path / ("save.bin.tmp." + std::to_string(getpid()) + ".1"));
    for (const auto& temporary : temporaries) std::ofstream(temporary) << theirs;
    engine::Application app(directory.Options());
    PlayerData& data = PlayerData::Instance();
    data.Coins = 12;
    ASSERT_TRUE(data.Save());
    ASSERT_TRUE(data.Save());
    EXPECT_EQ(PlayerData::ProcessPlayerData(directory.ReadSave())->Coins, 12);
    for (const auto& temporary : temporaries) {
        const std::vector<std::uint8_t> left = SaveDirectory::Read(temporary);
        EXPECT_EQ(std::string(left.begin(), left.end()), theirs) << temporary;
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory.path))
        ++files;
    EXPECT_EQ(files, temporaries.size() + 1) << "a save leaves no temporary file of its own";
}

// Kills a process that wins level after level, saving at different moments; whatever moment the
// kill comes, the file must hold one whole record, with the coins of exactly the levels won.
TEST(PlayerDataSave, KilledDuringSavesTheFileAlwaysHoldsAWholeRecord) {
    SaveDirectory directory;
    engine::Application app(directory.Options());
    // Loaded before any fork, so each child starts from its own copy at level 1 with 0 coins,
    // while the parent's copy stays unchanged.
    PlayerData& data = PlayerData::Instance();
    constexpr int kRounds = 20;
    constexpr std::size_t kNameCycle = 40;
    constexpr std::int32_t kReward = 7;
    std::set<int> coinsSeen;
    for (int round = 0; round < kRounds; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            // Records of changing length, with a name length the level predicts, so a mix of two
            // records shows.
            for (int i = 1; i < 1'000'000; ++i) {
                // The win below raises the level from i to i + 1, so the name gets the length that
                // belongs to the level about to be saved.
                data.LastDesignName.assign(static_cast<std::size_t>(i + 1) % kNameCycle, 'x');
                data.RecordWin(kReward);
                data.LandCoins(kReward);
                if (i == 1) (void)!write(ready[1], "r", 1);
            }
            _exit(0);
        }
        // With its own copy of the write end open, the parent would wait forever in read if the
        // child died before signalling.
        close(ready[1]);
        char signal = 0;
        (void)!read(ready[0], &signal, 1);
        close(ready[0]);
        // Round 0 kills at once and round 19 after 4750 microseconds, which spreads the kills over
        // different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(250 * round));
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the file is read, or a save could still be under way.
        waitpid(child, &status, 0);

        const std::optional<PlayerData> saved = PlayerData::ProcessPlayerData(directory.ReadSave());
        ASSERT_TRUE(saved.has_value()) << "round " << round;
        EXPECT_EQ(saved->LastDesignName.size(),
                  static_cast<std::size_t>(saved->CurrentLevelIndex) % kNameCycle)
            << "round " << round;
        // Level 4, for example, means three wins: 21 coins and a name of 4 characters.
        EXPECT_EQ(saved->Coins, kReward * (saved->CurrentLevelIndex - 1))
            << "round " << round << ": the reward is saved with its level";
        coinsSeen.insert(saved->Coins);
    }
    EXPECT_GT(coinsSeen.size(), 1u) << "the kills all came before the second save";
}

}  // namespace
}  // namespace game
