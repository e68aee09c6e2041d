/*
 * Checks how the coin counter moves from the amount it shows to the player's balance, one frame at
 * a time. A test sets the balance in PlayerData, sends the update event and records the amount
 * after each step. The event is what makes the counter take up a new balance; its speed is set
 * then from the distance to go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/Player/PlayerData.h"
#include "game/UI/InGame/CoinsUI.h"

namespace game {
namespace {

constexpr float k60Fps = 1.0f / 60.0f;

// A counter that has started showing `owned` coins.
struct CoinsUITest : ::testing::Test {
    engine::Application app;
    engine::Text* label{nullptr};
    CoinsUI* counter{nullptr};

    void StartWith(int owned) {
        // The balance is set before the counter exists, and the step below lets the counter start
        // on that amount without counting up to it.
        PlayerData::Instance().Coins = owned;
        engine::GameObject& object = app.GetScene().CreateGameObject("Coins");
        label = &object.AddComponent<engine::Text>();
        counter = &object.AddComponent<CoinsUI>();
        counter->SetCoinsText(label);
        app.Step(k60Fps);
    }
    void BalanceBecomes(int coins) {
        PlayerData::Instance().Coins = coins;
        app.Events().Execute(LevelEvents::OnCoinsUIUpdated);
    }
    // The amounts shown over `frames` frames.
    std::vector<int> Frames(int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            app.Step(k60Fps);
            shown.push_back(counter->CurrentCoins());
            EXPECT_EQ(label->GetText(), std::to_string(counter->CurrentCoins()));
        }
        return shown;
    }
};

TEST_F(CoinsUITest, ADifferenceOf50RisesByTwoCoinsAFrameAndStopsAtTheBalance) {
    StartWith(100);
    EXPECT_EQ(label->GetText(), "100");
    // At 3 percent of the distance a frame, 50 coins give 1.5, rounded up to 2, so the 25th frame
    // reaches 150.
    BalanceBecomes(150);
    const std::vector<int> shown = Frames(40);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(shown[i], 102 + 2 * i) << "frame " << i;
    EXPECT_EQ(shown[24], 150) << "the last step would pass the balance";
    for (int i = 25; i < 40; ++i) EXPECT_EQ(shown[i], 150) << "frame " << i;
}

TEST_F(CoinsUITest, AFallingCountArrivesExactlyWithoutPassingTheBalance) {
    struct Case {
        int from;
        int to;
    };
    for (const Case c : {Case{150, 100}, Case{1000, 0}, Case{7, 6}, Case{500, 499}, Case{40, -5}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Removes the counter of the previous case, which would otherwise stay in the scene and
        // answer the same event. There is none on the first pass.
        if (counter != nullptr) app.GetScene().Destroy(counter->gameObject());
        StartWith(c.from);
        BalanceBecomes(c.to);
        int previous = c.from;
        for (const int shown : Frames(60)) {
            // The amount must fall strictly until it arrives; from then on it only has to hold.
            if (previous != c.to) {
                EXPECT_LT(shown, previous) << "it moves every frame";
            }
            EXPECT_GE(shown, c.to);
            previous = shown;
        }
        EXPECT_EQ(previous, c.to);
    }
}

TEST_F(CoinsUITest, ANewBalanceMidCountReplacesTheDestinationAndTheSpeed) {
    StartWith(0);
    BalanceBecomes(550);  // 16.5 a frame, rounded up to 17
    const std::vector<int> rising = Frames(5);
    EXPECT_EQ(rising.back(), 85);
    BalanceBecomes(95);  // 10 to go: a step of 0.3 rounds up to one coin a frame
    // Ten frames bring 85 to 95, and the last two check that it stays there.
    const std::vector<int> after = Frames(12);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(after[i], 86 + i) << "frame " << i;
    EXPECT_EQ(after.back(), 95);
}

TEST_F(CoinsUITest, ADisabledCounterMissesTheEventAndKeepsItsAmount) {
    StartWith(30);
    counter->SetEnabled(false);
    BalanceBecomes(80);
    counter->SetEnabled(true);
    // Enabling does not catch up with the missed change: the balance is 80, but the counter holds
    // 30 until the next event.
    EXPECT_EQ(Frames(30).back(), 30);
    app.Events().Execute(LevelEvents::OnCoinsUIUpdated);
    EXPECT_EQ(Frames(60).back(), 80);
}

}  // namespace
}  // namespace game
