/*
 * Tests the win at the end of a level: its reward, its panels and fireworks, the two ways to
 * collect, and what is saved when. The fixture puts all the phases on one object under a real
 * phase manager, and Win jumps straight to the last of them. Rewarded ads come from a scripted
 * network whose answers wait until a test delivers them. Time moves only by stepping frames. Coins
 * are followed in three places, namely the save on disk, the player data in memory and the counter
 * that lags behind while the coins fly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Ads/AdsManager.h"
#include "game/InGame/ChoiceRoomSetPhase.h"
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"
#include "game/InGame/Levels/DecoratePhase.h"
#include "game/InGame/Levels/LevelCompletePhase.h"
#include "game/InGame/Levels/LevelLoadingPhase.h"
#include "game/InGame/Levels/TownPhase.h"
#include "game/InGame/PhaseManager.h"
#include "game/InGame/VFX/CoinsParticleSystem.h"
#include "game/InGame/VFX/LevelFinishVFX.h"
#include "game/Player/ComfortSettings.h"
#include "game/Player/PlayerData.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/CoinFlightScreen.h"
#include "game/Scene/Screens/WinScreen.h"
#include "game/Sounds/SoundNames.h"
#include "game/UI/InGame/NextButton.h"
#include "game/UI/InGame/WinPanelUI.h"
#include "tests/game/InGame/Levels/PhaseTestScene.h"
#include "tests/game/Player/SaveDirectory.h"

namespace game {
namespace {

using phase_test::Level;

// An ad network whose one rewarded ad is ready when the test says so; a shown ad grants its
// reward in the next frame, as networks deliver their notifications.
struct ScriptedAdNetwork final : engine::AdNetwork {
    bool ready{false};
    std::vector<std::string> shown;
    engine::RewardedAdCallbacks callbacks;
    // Notifications wait here until a test calls Deliver, so a test decides when the reward
    // arrives.
    std::vector<std::function<void()>> pending;

    void Initialize(std::string /*sdkKey*/, std::function<void()> onInitialized) override {
        pending.push_back(std::move(onInitialized));
    }
    void SetRewardedAdCallbacks(const std::string& /*adUnitId*/,
                                engine::RewardedAdCallbacks adCallbacks) override {
        callbacks = std::move(adCallbacks);
    }
    // Loading changes nothing, as readiness is purely the flag set by the test.
    void LoadRewardedAd(const std::string& /*adUnitId*/) override {}
    [[nodiscard]] bool IsRewardedAdReady(const std::string& /*adUnitId*/) const override {
        return ready;
    }
    void ShowRewardedAd(const std::string& /*adUnitId*/, const std::string& placement) override {
        shown.push_back(placement);
        // The callbacks are looked up on delivery, not when the ad is shown, so they must have
        // been registered by then.
        pending.push_back([this] { callbacks.onReceivedReward(); });
    }
    void Deliver() {
        // The queue is moved out before the calls run. A callback may then queue another
        // notification without disturbing the loop, and that one waits for the next Deliver.
        auto calls = std::move(pending);
        for (auto& call : calls) call();
    }
};

// The game's phase object entered straight into the win, with the win screen, the coin flight,
// the fireworks, the heads-up display's coin panel and restart button, and the ads manager.
struct LevelCompletePhaseTest : ::testing::Test {
    phase_test::PhaseTestScene world;
    engine::Scene& scene{world.scene};
    ScriptedAdNetwork network;
    WinScreen screen{BuildWinScreen(world.canvas.transform(), ScreenKit{})};
    // Declared ahead of the coin flight, which takes this panel as an argument and so needs it
    // built first.
    engine::RectTransform& coinsPanel{HudRect("CoinsPanel", {300.0f, -120.0f})};
    engine::RectTransform& restartButton{HudRect("Restart", {-300.0f, -120.0f})};
    CoinFlightScreen coinFlight{
        BuildCoinFlightScreen(world.canvas.transform(), screen.coinFlightStart, &coinsPanel)};
    LevelFinishVFX& vfx{BuildLevelFinishVFX(scene, nullptr)};
    engine::GameObject& phases{scene.CreateGameObject("Phases")};
    PhaseManager* phaseManager{nullptr};
    LevelCompletePhase* phase{nullptr};

    LevelCompletePhaseTest() {
        AdsManager& ads = *AdsManager::instance();
        // Network and settings must be in place before InitializeAds. That call only queues its
        // notification, so Deliver is needed to complete the start.
        ads.SetAdNetwork(&network);
        ads.SetSettings({.sdkKey = "key", .rewardedAdUnitId = "unit"});
        ads.InitializeAds();
        network.Deliver();
        // The object stays inactive while its phases are added and given their references, and is
        // switched on only when everything is wired.
        phases.SetActive(false);
        phaseManager = &phases.AddComponent<PhaseManager>();
        // The earlier phases only start here; they need something to show.
        phases.AddComponent<TownPhase>().SetHousePreviewPrefabs(
            {[](engine::Scene& s) -> engine::GameObject& { return s.CreateGameObject("House"); }});
        auto& loading = phases.AddComponent<LevelLoadingPhase>();
        loading.SetLookLibrary(world.looks);
        loading.SetDesignsDatabase(phase_test::Content().roomDesigns);
        phases.AddComponent<ChoosingRoomDesignPhase>();
        phases.AddComponent<ChoiceRoomSetPhase>();
        phases.AddComponent<DecoratePhase>();
        phase = &phases.AddComponent<LevelCompletePhase>();
        phase->SetLevelFinishVfx(&vfx);
        phase->SetWinPanelUI(screen.winPanel);
        screen.winPanel->SetCoins(&coinsPanel);
        screen.winPanel->SetRestartButton(&restartButton);
        screen.nextButton->SetLevelCompletePhase(phase);
        screen.nextButton->SetCoinParticles(coinFlight.coins);
        world.PutInNode("WinLevel", *screen.view);
        phases.SetActive(true);
        world.app.Step(phase_test::kFrame);
    }
    // Hangs a rectangle from the top centre of the canvas, so y = -120 lies 120 units below the
    // top edge and a drop to -250 moves it 130 units down.
    engine::RectTransform& HudRect(const char* name, engine::Vector2 at) {
        engine::GameObject& object = scene.CreateGameObject(name, &world.canvas.transform());
        engine::RectTransform& rect = engine::RectTransform::Of(object);
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetAnchoredPosition(at);
        return rect;
    }
    // A won level of `reward` coins, in a debug run or not.
    void Win(int reward, bool debugLevels) {
        // The reward is set on a copy, which leaves the level that other tests use as it was.
        auto level = std::make_shared<LevelData>(*Level("level_01"));
        level->SetReward(reward);
        phaseManager->StartPhases(level, debugLevels);
        // Jumps over the phases in between, so a test needs no taps to reach the win.
        phaseManager->StartPhase(Phase::LevelCompleted);
        world.app.Step(phase_test::kFrame);
    }
    void Press(engine::Button& button) {
        const auto corners = engine::RectTransform::Of(button.gameObject()).WorldCorners();
        // The middle of two opposite corners is the centre of the button: (100, 50) and (300, 150)
        // give (200, 100). The press goes through the pointer input instead of calling the
        // button's handler.
        world.Tap(engine::Vector2((corners[0] + corners[2]) * 0.5f));
    }
    [[nodiscard]] float NoThanksAlpha() const {
        return screen.noThanksButton->gameObject().GetComponent<engine::CanvasGroup>()->Alpha();
    }
};

TEST_F(LevelCompletePhaseTest, WinShowsTheRewardTheSoundAndTheFireworks) {
    Win(25, false);
    EXPECT_EQ(screen.rewardLabel->GetText(), "<b>25</b> <sprite name=\"coinIcon\">");
    EXPECT_EQ(world.Played(SoundNames::LevelComplete), 1);
    EXPECT_EQ(world.graph.CurrentNode(), "WinLevel");
    // The panels start at y = -120 and need this time to drop to -250.
    world.Run(0.2f);
    EXPECT_NEAR(restartButton.AnchoredPosition().y, -250.0f, 1e-3f);
    EXPECT_NEAR(coinsPanel.AnchoredPosition().y, -250.0f, 1e-3f);
    EXPECT_FALSE(scene.FindObjectsOfType<engine::ParticleSystem>().empty());
    bool anyPlaying = false;
    // One playing system is enough to show that the fireworks went off.
    for (auto* system : vfx.gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        anyPlaying = anyPlaying || system->IsPlaying();
    }
    EXPECT_TRUE(anyPlaying);
}

// With reduced motion the win's panels stand in their places at once, without bouncing in, and
// no fireworks go off; the reward and the sound are as ever.
TEST_F(LevelCompletePhaseTest, ReducedMotionWinHasNoFireworksAndNoDrop) {
    // These settings are shared by the whole program, so the last line of the test puts them back.
    // The checks between are EXPECTs, which do not leave the test early.
    ComfortSettings::Current().reduceMotion = true;
    Win(25, false);
    // Just one frame more, where an animated drop would still be on its way.
    world.Run(phase_test::kFrame);
    EXPECT_NEAR(restartButton.AnchoredPosition().y, -250.0f, 1e-3f);
    EXPECT_NEAR(coinsPanel.AnchoredPosition().y, -250.0f, 1e-3f);
    EXPECT_NEAR(screen.caption->AnchoredPosition().y, -115.0f, 1e-3f) << "the caption is down";
    EXPECT_EQ(world.Played(SoundNames::LevelComplete), 1);
    for (auto* system : vfx.gameObject().GetComponentsInChildren<engine::ParticleSystem>())
        EXPECT_FALSE(system->IsPlaying()) << system->gameObject().Name();
    // Watches the scale frame by frame, since a pulse could happen to be back at 1 at any single
    // moment.
    for (int frame = 0; frame < 90; ++frame) {
        world.app.Step(phase_test::kFrame);
        EXPECT_FLOAT_EQ(screen.claimX2Button->transform().LocalScale().x, 1.0f)
            << "the claim button keeps still, frame " << frame;
    }
    ComfortSettings::Current() = {};
}

TEST_F(LevelCompletePhaseTest, NoThanksWaitsExceptInADebugRun) {
    struct Case {
        bool debugLevels;
        float hiddenFor;
    };
    // In an ordinary run the button is still hidden at 2.4 s, has begun to fade in at 2.6 s and is
    // fully visible at 3.1 s, as the fade runs from 2.5 to 3.0 s. In a debug run the fade starts
    // with the win.
    for (const Case c : {Case{false, 2.5f}, Case{true, 0.0f}}) {
        Win(10, c.debugLevels);
        world.Run(c.hiddenFor - 0.1f);
        if (c.hiddenFor > 0.0f) {
            EXPECT_FALSE(screen.noThanksButton->gameObject().ActiveSelf());
        }
        world.Run(0.2f);
        EXPECT_TRUE(screen.noThanksButton->gameObject().ActiveSelf()) << c.debugLevels;
        EXPECT_GT(NoThanksAlpha(), 0.0f);
        world.Run(0.5f);
        EXPECT_FLOAT_EQ(NoThanksAlpha(), 1.0f) << "faded in over 0.5 s";
        phase->EndPhase();
    }
}

TEST_F(LevelCompletePhaseTest, EachChoiceFliesItsCoinsAndEndsThePhaseTwoSecondsLater) {
    struct Case {
        bool claim;
        int multiplier;
    };
    for (const Case c : {Case{true, 2}, Case{false, 1}}) {
        network.ready = true;
        // Taken anew for each case, because the coins of the first case stay with the player.
        const int coinsBefore = PlayerData::Instance().Coins;
        // A debug run shows the "no thanks" button at once, and the 0.6 s below outlast its 0.5 s
        // fade, so either button can be pressed.
        Win(25, true);
        world.Run(0.6f);
        Press(c.claim ? *screen.claimX2Button : *screen.noThanksButton);
        if (c.claim) {
            EXPECT_EQ(network.shown, std::vector<std::string>{"reward_after_level"});
            // The reward counts only once the network has delivered it; the press alone merely
            // shows the ad.
            network.Deliver();
            network.shown.clear();
        }
        // The phase machine ends the level in the frame after the phase's end.
        world.Run(1.9f);
        EXPECT_FALSE(phaseManager->LevelCompleted()) << c.multiplier;
        world.Run(0.2f);
        EXPECT_TRUE(phaseManager->LevelCompleted()) << c.multiplier;
        world.Run(1.0f);
        // The claim yields 50 coins and the refusal 25.
        EXPECT_EQ(PlayerData::Instance().Coins - coinsBefore, 25 * c.multiplier);
    }
}

// A kill anywhere on the win screen must not lose the reward of a level already counted as won.
TEST_F(LevelCompletePhaseTest, TheRewardIsSavedWithTheLevelBeforeAnyCoinFlies) {
    // Parses the save file itself, so the checks see what a restarted game would find. A file that
    // cannot be parsed counts as fresh player data.
    const auto onDisk = [] {
        return PlayerData::ProcessPlayerData(SaveDirectory::Read(PlayerData::Instance().SaveFile))
            .value_or(PlayerData{});
    };
    network.ready = true;
    const PlayerData before = onDisk();
    Win(25, true);
    // Level and reward are on disk right after the win, before any button is pressed, while the
    // counter still shows the old sum.
    EXPECT_EQ(onDisk().CurrentLevelIndex, before.CurrentLevelIndex + 1);
    EXPECT_EQ(onDisk().Coins, before.Coins + 25);
    EXPECT_EQ(PlayerData::Instance().CountedCoins(), before.Coins) << "the counter waits";

    world.Run(0.6f);
    Press(*screen.claimX2Button);
    network.Deliver();
    // The ad adds a second 25 to the 25 already saved, so the total gain is 50 and not 75. No
    // frame has passed since Deliver.
    EXPECT_EQ(onDisk().Coins, before.Coins + 50) << "the doubled reward, as soon as it is granted";
    EXPECT_EQ(PlayerData::Instance().CountedCoins(), before.Coins);
    // Long enough for the coins to land, which only lets the counter catch up.
    world.Run(3.0f);
    EXPECT_EQ(PlayerData::Instance().Coins, before.Coins + 50) << "landing adds nothing more";
    EXPECT_EQ(PlayerData::Instance().CountedCoins(), before.Coins + 50);
}

TEST_F(LevelCompletePhaseTest, ARestartFromTheWinScreenTakesBackTheLevelAndItsReward) {
    // This is a copy, so the win and the restart change the live data and leave these values
    // alone.
    const PlayerData before = PlayerData::Instance();
    Win(25, true);
    phaseManager->RestartLevel();
    const PlayerData saved =
        PlayerData::ProcessPlayerData(SaveDirectory::Read(before.SaveFile)).value_or(PlayerData{});
    EXPECT_EQ(saved.CurrentLevelIndex, before.CurrentLevelIndex);
    EXPECT_EQ(saved.Coins, before.Coins);
    EXPECT_EQ(PlayerData::Instance().CountedCoins(), before.Coins);
}

TEST_F(LevelCompletePhaseTest, ClaimWithoutAReadyAdDoesNothing) {
    network.ready = false;
    Win(25, true);
    world.Run(0.2f);
    EXPECT_TRUE(screen.adLoading->ActiveSelf());
    Press(*screen.claimX2Button);
    // A choice that took effect would have ended the level after about 2 s, so 3 s without an end
    // show that the press was ignored.
    world.Run(3.0f);
    EXPECT_TRUE(network.shown.empty());
    EXPECT_FALSE(phaseManager->LevelCompleted());
    EXPECT_TRUE(screen.adLoading->ActiveSelf());
    network.ready = true;
    // The network sends no word when its ad becomes ready, so the screen has to notice the flag by
    // itself within a frame.
    world.app.Step(phase_test::kFrame);
    EXPECT_FALSE(screen.adLoading->ActiveSelf());
}

TEST_F(LevelCompletePhaseTest, CameraRigSwingsFiveDegreesAndIsStraightAfterwards) {
    Win(25, false);
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        world.app.Step(phase_test::kFrame);
        float yaw = world.cameraHand.transform().EulerAngles().y;
        // A turn to the other side may be reported as nearly a full circle; 355 degrees becomes
        // -5, so the lowest and highest values can be compared directly.
        if (yaw > 180.0f) yaw -= 360.0f;
        lowest = std::min(lowest, yaw);
        highest = std::max(highest, yaw);
    }
    EXPECT_NEAR(lowest, -5.0f, 0.01f);
    EXPECT_NEAR(highest, 5.0f, 0.01f);
    phase->EndPhase();
    const engine::Quaternion rig = world.cameraHand.transform().Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value; 1 means no
    // turn at all. No frame runs after EndPhase, so the rig must be straight at once.
    EXPECT_NEAR(std::abs(glm::dot(rig, engine::Quaternion{1, 0, 0, 0})), 1.0f, 1e-6f);
    world.app.Step(phase_test::kFrame);
    world.app.Step(phase_test::kFrame);
    EXPECT_FALSE(restartButton.gameObject().ActiveSelf()) << "hidden one frame after StopWin";
}

}  // namespace
}  // namespace game
