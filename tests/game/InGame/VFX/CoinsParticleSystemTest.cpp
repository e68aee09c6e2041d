#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/vibration/VibrationService.h"
#include "game/InGame/VFX/CoinsParticleSystem.h"
#include "game/Player/ComfortSettings.h"
#include "game/Player/PlayerData.h"
#include "game/Scene/Screens/CoinFlightScreen.h"
#include "game/Sounds/VibrationManager.h"
#include "tests/game/UI/Common/ScreenFixture.h"

namespace game {
namespace {

constexpr int kCoins = 5;
// Every coin has landed: the last sets off after 4 x 0.05 s, bursts for 0.4 s and flies 1.2 s at
// most.
constexpr float kWholeFlight = 2.0f;
// No coin has landed yet: the first bursts for 0.4 s and flies 0.8 s at least.
constexpr float kBeforeFirstLanding = 1.1f;

// The win screen's reward point low on the screen, the counter's coin at the top right, and a
// flight between them; the player owns 40 coins (saved as a new save's 0).
struct CoinsParticleSystemTest : ::testing::Test {
    engine::Application app;
    ScreenFixture screen{app};
    engine::VibrationService vibration;
    engine::RectTransform& start{Point("Reward", {270.0f, 300.0f, 0.0f})};
    engine::RectTransform& end{Point("Counter", {470.0f, 900.0f, 0.0f})};

    CoinsParticleSystemTest() {
        VibrationManager::SetService(&vibration);
        PlayerData::Instance().Coins = 40;
    }
    ~CoinsParticleSystemTest() override { VibrationManager::SetService(nullptr); }

    // At a point of the screen, in pixels.
    engine::RectTransform& Point(const std::string& name, engine::Vector3 at) {
        engine::GameObject& object = app.GetScene().CreateGameObject(name, &screen.Canvas());
        object.transform().SetPosition(at);
        return engine::RectTransform::Of(object);
    }
    [[nodiscard]] static std::int32_t SavedCoins() {
        std::ifstream file(PlayerData::Instance().SaveFile, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        const auto saved = PlayerData::ProcessPlayerData(bytes);
        return saved ? saved->Coins : -1;
    }
    [[nodiscard]] static int ActiveCoins(const CoinsParticleSystem& flight) {
        return static_cast<int>(
            std::count_if(flight.Coins().begin(), flight.Coins().end(),
                          [](const auto& coin) { return coin->gameObject().ActiveSelf(); }));
    }
};

// The win banks and saves the reward before the flight; the flight only lets the counter count it.
TEST_F(CoinsParticleSystemTest, BankedRewardIsCountedAtTheFirstLandingAndEveryLandingBuzzes) {
    CoinsParticleSystem& flight =
        *BuildCoinFlightScreen(screen.Canvas(), &start, &end, kCoins).coins;
    ASSERT_EQ(flight.Coins().size(), static_cast<std::size_t>(kCoins));
    EXPECT_EQ(ActiveCoins(flight), 0) << "the images wait hidden";

    PlayerData& player = PlayerData::Instance();
    ASSERT_TRUE(player.AddReward(25));
    flight.StartParticles(25);
    screen.Run(kBeforeFirstLanding);
    EXPECT_EQ(player.CountedCoins(), 40) << "the counter counts nothing before a coin lands";
    EXPECT_EQ(SavedCoins(), 65) << "a kill during the flight keeps the reward";
    EXPECT_EQ(ActiveCoins(flight), kCoins);
    EXPECT_TRUE(vibration.Requests().empty());

    screen.Run(kWholeFlight - kBeforeFirstLanding);
    EXPECT_EQ(player.Coins, 65) << "landing credits nothing twice";
    EXPECT_EQ(player.CountedCoins(), 65);
    EXPECT_EQ(SavedCoins(), 65);
    EXPECT_EQ(flight.RewardToAdd(), 0);
    EXPECT_EQ(ActiveCoins(flight), 0);
    ASSERT_EQ(vibration.Requests().size(), static_cast<std::size_t>(kCoins));
    for (const engine::VibrationRequest& request : vibration.Requests()) {
        EXPECT_EQ(request, (engine::VibrationRequest{{{30, 30}}, -1, false}));
    }
    const engine::Vector3 landed = flight.Coins().front()->transform().Position();
    const engine::Vector3 counter = end.transform().Position();
    EXPECT_NEAR(landed.x, counter.x, 0.01f);
    EXPECT_NEAR(landed.y, counter.y, 0.01f);

    // The images are reused by the next flight.
    ASSERT_TRUE(player.AddReward(10));
    flight.StartParticles(10);
    screen.Run(kWholeFlight);
    EXPECT_EQ(player.Coins, 75);
    EXPECT_EQ(player.CountedCoins(), 75);
    EXPECT_EQ(vibration.Requests().size(), static_cast<std::size_t>(2 * kCoins));
}

TEST_F(CoinsParticleSystemTest, ARewardOfNothingFliesTheCoinsButCreditsAndSavesNothing) {
    CoinsParticleSystem& flight =
        *BuildCoinFlightScreen(screen.Canvas(), &start, &end, kCoins).coins;
    flight.StartParticles(0);
    screen.Run(kBeforeFirstLanding);
    EXPECT_EQ(ActiveCoins(flight), kCoins);
    screen.Run(kWholeFlight - kBeforeFirstLanding);
    EXPECT_EQ(PlayerData::Instance().Coins, 40);
    EXPECT_EQ(SavedCoins(), 0) << "the file still holds the new save";
    EXPECT_EQ(vibration.Requests().size(), static_cast<std::size_t>(kCoins));
}

TEST_F(CoinsParticleSystemTest, AFlightOfNoCoinsIsRefusedAndFliesOneSoTheRewardArrives) {
    for (const int count : {0, -3}) {
        SCOPED_TRACE(count);
        engine::LogCapture log;
        CoinsParticleSystem& flight =
            *BuildCoinFlightScreen(screen.Canvas(), &start, &end, count).coins;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "at least 1 coin"));
        ASSERT_EQ(flight.Coins().size(), 1u);
        PlayerData& player = PlayerData::Instance();
        const int before = player.CountedCoins();
        ASSERT_TRUE(player.AddReward(7));
        flight.StartParticles(7);
        screen.Run(kWholeFlight);
        EXPECT_EQ(player.CountedCoins(), before + 7);
    }
}

TEST_F(CoinsParticleSystemTest, EachCoinAimsWhereTheCounterIsWhenItSetsOff) {
    CoinsParticleSystem& flight =
        *BuildCoinFlightScreen(screen.Canvas(), &start, &end, kCoins).coins;
    const engine::Vector3 first = end.transform().Position();
    flight.StartParticles(5);
    // The first coin has set off; the counter moves before the others do.
    end.transform().SetPosition({70.0f, 900.0f, 0.0f});
    screen.Run(kWholeFlight);
    const engine::Vector3 moved = end.transform().Position();
    ASSERT_NE(first.x, moved.x);
    EXPECT_NEAR(flight.Coins()[0]->transform().Position().x, first.x, 0.01f);
    EXPECT_NEAR(flight.Coins()[kCoins - 1]->transform().Position().x, moved.x, 0.01f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Reduced motion: no burst and no flight; one coin fades in on the counter and the reward is
// counted when it is there.
TEST_F(CoinsParticleSystemTest, WithReducedMotionOneCoinFadesInOnTheCounter) {
    ComfortSettings::Current().reduceMotion = true;
    CoinsParticleSystem& flight =
        *BuildCoinFlightScreen(screen.Canvas(), &start, &end, kCoins).coins;
    PlayerData& player = PlayerData::Instance();
    ASSERT_TRUE(player.AddReward(25));
    flight.StartParticles(25);
    screen.Run(CoinsParticleSystem::kFadeDuration / 2.0f);
    EXPECT_EQ(ActiveCoins(flight), 1);
    const engine::Vector3 at = flight.Coins().front()->transform().Position();
    EXPECT_NEAR(at.x, end.transform().Position().x, 0.01f);
    EXPECT_NEAR(at.y, end.transform().Position().y, 0.01f);
    EXPECT_EQ(player.CountedCoins(), 40);
    screen.Run(CoinsParticleSystem::kFadeDuration);
    EXPECT_EQ(player.CountedCoins(), 65);
    EXPECT_EQ(ActiveCoins(flight), 0);
    EXPECT_EQ(vibration.Requests().size(), 1u);
    ComfortSettings::Current() = {};
}

}  // namespace
}  // namespace game
