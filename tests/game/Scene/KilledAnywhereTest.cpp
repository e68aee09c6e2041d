#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "game/Player/PlayerData.h"
#include "game/Scene/FlowAutoplay.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

// Enough virtual time for a level or two, win screens included.
constexpr int kLongestRunFrames = 64 * 30;
constexpr int kRounds = 24;
// Each chain of rounds plays on from the save the last kill left; then the save is wiped. With
// a few levels a round at most, the level numbers stay within the shipped list.
constexpr int kRoundsPerChain = 3;
constexpr int kMostLevelsARound = 2;

// The autoplayer plays on from whatever the save holds and is killed at a random moment, over
// and over: by itself at a random frame, or by the test at a random wall time. After each kill
// the save must be a whole record whose level and coins never went back and agree: the coins are
// the rewards of the levels won, each taken once or doubled by a watched ad.
class KilledAnywhere : public MainSceneTest {
protected:
    // Plays in a child process until it is killed; returns once it is dead.
    void PlayAndKill(std::optional<int> atFrame, std::chrono::microseconds afterWall) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Launch();
            app->GetScene()
                .CreateGameObject("Autoplay")
                .AddComponent<FlowAutoplay>(Objects(),
                                            FlowAutoplay::Options{kMostLevelsARound, {}});
            for (int frame = 0;; ++frame) {
                if (atFrame && (frame == *atFrame || app->QuitRequested())) raise(SIGKILL);
                if (app->QuitRequested()) pause();  // until the test kills it
                app->Step(kFrame);
            }
        }
        if (!atFrame) {
            std::this_thread::sleep_for(afterWall);
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    // Whether `coins` is the sum of the rewards of levels 1 .. level - 1, each once or twice.
    [[nodiscard]] static bool RewardsAddUpTo(std::int32_t level, std::int32_t coins) {
        const auto& levels = Shipped().database.levelList->Levels();
        std::vector<bool> reachable{true};  // reachable[n]: n coins beyond the single rewards
        std::int64_t single = 0;
        for (std::int32_t won = 1; won < level; ++won) {
            const auto index = static_cast<std::size_t>(won - 1);
            if (index >= levels.size()) return false;
            const int reward = levels[index]->Reward();
            single += reward;
            std::vector<bool> next = reachable;
            next.resize(reachable.size() + static_cast<std::size_t>(reward), false);
            for (std::size_t n = 0; n < reachable.size(); ++n) {
                if (reachable[n]) next[n + static_cast<std::size_t>(reward)] = true;
            }
            reachable = std::move(next);
        }
        const std::int64_t extra = coins - single;
        return extra >= 0 && extra < static_cast<std::int64_t>(reachable.size()) &&
               reachable[static_cast<std::size_t>(extra)];
    }
};

TEST_F(KilledAnywhere, LevelAndCoinsNeverGoBackAndAlwaysAgree) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> frame(0, kLongestRunFrames);
    std::uniform_int_distribution<int> wallMicroseconds(20'000, 200'000);
    PlayerData last;
    int levelsSeen = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round % kRoundsPerChain == 0) {
            std::filesystem::remove(data.SaveFile());
            last = PlayerData{};
        }
        // One round in four is killed from outside, at a moment no frame count decides.
        const bool fromOutside = round % 4 == 3;
        PlayAndKill(fromOutside ? std::nullopt : std::optional<int>(frame(random)),
                    std::chrono::microseconds(wallMicroseconds(random)));
        if (!std::filesystem::exists(data.SaveFile())) continue;  // killed before the first save
        const std::optional<PlayerData> saved = PlayerData::ProcessPlayerData(data.ReadSave());
        ASSERT_TRUE(saved.has_value()) << "a whole record";
        EXPECT_GE(saved->CurrentLevelIndex, last.CurrentLevelIndex);
        EXPECT_GE(saved->Coins, last.Coins);
        EXPECT_TRUE(RewardsAddUpTo(saved->CurrentLevelIndex, saved->Coins))
            << "level " << saved->CurrentLevelIndex << " with " << saved->Coins << " coins";
        levelsSeen += saved->CurrentLevelIndex - std::max(last.CurrentLevelIndex, 1);
        last = *saved;
    }
    EXPECT_GT(levelsSeen, kRounds / kRoundsPerChain) << "the kills left too little play to check";
}

}  // namespace
}  // namespace game
