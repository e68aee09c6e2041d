/*
 * Runs AdsManager against a local ad network inside a small scene and checks loading, showing,
 * rewards, analytics reports and retries. The scene connects the manager to a network wrapper that
 * notes when loads are requested, to an analytics recorder and to a listener for the reward event.
 * Time moves only when a test steps the application, in frames of 0.25 s, so delays can be
 * compared exactly. InitializeAds has to come first, and an ad must finish loading before it can
 * be shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/services/ads/LocalAdView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Ads/AdPlacement.h"
#include "game/Ads/AdsAnalytics.h"
#include "game/Ads/AdsManager.h"
#include "game/InGame/Events/LevelEvents.h"

namespace {

using game::AdPlacement;
using game::AdsManager;
using game::AdType;

constexpr float kFrame = 0.25f;  // exact in binary, so times add up exactly
constexpr float kLoadDelay = 0.5f;
constexpr float kCountdown = 3.0f;

// Turns the three kinds of report into lines of one list, so a test can compare their content and
// their order in a single check.
struct RecordingAnalytics final : game::AdsAnalytics {
    std::vector<std::string> reports;
    // Expected lines are built by this same function, so both sides of a comparison share one
    // format.
    static std::string Line(const char* event, AdType type, const std::string& placement,
                            const std::string& result) {
        return std::string(event) + " " + std::to_string(static_cast<int>(type)) + " " + placement +
               " " + result;
    }
    void SendVideoAdsAvailable(AdType type, const std::string& placement, bool result) override {
        reports.push_back(Line("available", type, placement, result ? "true" : "false"));
    }
    void SendVideoAdsStarted(AdType type, const std::string& placement, bool result) override {
        reports.push_back(Line("started", type, placement, result ? "true" : "false"));
    }
    void SendVideoAdsWatch(AdType type, const std::string& placement,
                           const std::string& result) override {
        reports.push_back(Line("watch", type, placement, result));
    }
};

// The local network, with the game time of every load it is asked for.
struct TimedNetwork final : engine::AdNetwork {
    engine::LocalAdNetwork& local;
    std::vector<float> loadTimes;

    explicit TimedNetwork(engine::LocalAdNetwork& network) : local(network) {}
    void Initialize(std::string sdkKey, std::function<void()> onInitialized) override {
        local.Initialize(std::move(sdkKey), std::move(onInitialized));
    }
    void SetRewardedAdCallbacks(const std::string& adUnitId,
                                engine::RewardedAdCallbacks callbacks) override {
        local.SetRewardedAdCallbacks(adUnitId, std::move(callbacks));
    }
    void LoadRewardedAd(const std::string& adUnitId) override {
        // The time is noted before the call is passed on, so it is the moment of the request and
        // not of its result. The scaled clock advances by whole frames here.
        loadTimes.push_back(engine::Application::Current().GetTime().ScaledTime());
        local.LoadRewardedAd(adUnitId);
    }
    bool IsRewardedAdReady(const std::string& adUnitId) const override {
        return local.IsRewardedAdReady(adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
        local.ShowRewardedAd(adUnitId, placement);
    }
};

// A scene with the ads manager on the local network (loads of 0.5 s, ads of
// 3 s) and the shipped settings; it records analytics reports and rewards.
struct AdsScene {
    // Declared first, so it captures messages from the setup of the members below and is still
    // alive when the destructor reads its lines.
    engine::LogCapture log;
    engine::Application app;
    engine::Scene& scene{app.GetScene()};
    engine::EventSystem& events{
        scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>()};
    engine::LocalAdNetwork& local{
        scene.CreateGameObject("Ads").AddComponent<engine::LocalAdNetwork>()};
    // Keeps a reference to local, so it has to be declared after it.
    TimedNetwork network{local};
    RecordingAnalytics analytics;
    AdsManager& ads{scene.CreateGameObject("AdsManager").AddComponent<AdsManager>()};
    game::AdsSettings settings{*game::AdsSettings::Load(NOOK_CONTENT_DIR)};
    std::vector<std::string> rewards;

    AdsScene() {
        app.SetScreenSize({540, 960});
        local.SetLoadDelay(kLoadDelay);
        local.SetCountdown(kCountdown);
        ads.SetAdNetwork(&network);
        ads.SetAnalytics(&analytics);
        ads.SetSettings(settings);
        app.Events().Register(game::LevelEvents::OnRewardAdDisplayedAndRewarded, this,
                              &AdsScene::OnReward);
    }
    ~AdsScene() {
        // The listener is bound to this object, so it is removed with the same event, owner and
        // method before the scene goes away.
        app.Events().Unregister(game::LevelEvents::OnRewardAdDisplayedAndRewarded, this,
                                &AdsScene::OnReward);
        // Runs at the end of each test that uses this scene: whatever the test did, neither the
        // SDK key nor the ad unit id may have been written to the log.
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.message.find(settings.sdkKey), std::string::npos) << line.message;
            EXPECT_EQ(line.message.find(settings.rewardedAdUnitId), std::string::npos)
                << line.message;
        }
    }
    void OnReward(std::string placement) { rewards.push_back(std::move(placement)); }

    void Run(float seconds) {
        // Steps whole frames until the time is reached, so a duration that is not a multiple of
        // 0.25 s is rounded up. Run(0.75) makes three steps.
        for (float t = 0.0f; t < seconds; t += kFrame) app.Step(kFrame);
    }
    // Started, with one ad loaded.
    void Ready() {
        // One frame is allowed for the network to start and two for the load. A failed assertion
        // leaves only this helper, not the test that called it.
        ads.InitializeAds();
        Run(kFrame + kLoadDelay);
        ASSERT_TRUE(ads.IsRewardAdReady());
    }
    void Tap(engine::Component& target) {
        // The rebuild comes before the corners are read, so that the tap lands on the current
        // layout. Corners 0 and 2 lie diagonally opposite, which makes their average the centre.
        target.gameObject().GetComponentInParent<engine::Canvas>()->Rebuild();
        const auto corners = engine::RectTransform::Of(target.gameObject()).WorldCorners();
        const engine::Vector2 center{(corners[0].x + corners[2].x) / 2.0f,
                                     (corners[0].y + corners[2].y) / 2.0f};
        // Press and release fall in separate frames, so one tap moves the game on by 0.5 s.
        app.Input().PointerDown(center);
        app.Step(kFrame);
        app.Input().PointerUp(center);
        app.Step(kFrame);
    }
    static std::string Report(const char* event, const char* result) {
        return RecordingAnalytics::Line(event, AdType::Rewarded, AdPlacement::RewardAfterLevel,
                                        result);
    }
};

TEST(AdsManager, AskingBeforeAnAdIsLoadedOnlyReportsItUnavailable) {
    AdsScene scene;
    scene.ads.InitializeAds();
    // One frame is shorter than the load delay of 0.5 s, so the ad is still on its way.
    scene.Run(kFrame);
    EXPECT_FALSE(scene.ads.IsRewardAdReady());
    EXPECT_FALSE(scene.ads.ShowRewardedAd(AdPlacement::RewardAfterLevel));
    // Four seconds are enough for the load to finish and an ad to play. A refused request must not
    // show an ad later, once one is ready.
    scene.Run(kCountdown + 1.0f);
    EXPECT_EQ(scene.analytics.reports,
              std::vector<std::string>{AdsScene::Report("available", "false")});
    EXPECT_TRUE(scene.rewards.empty());
    EXPECT_EQ(scene.local.View(), nullptr) << "nothing was shown";
}

TEST(AdsManager, WatchedAdGrantsTheRewardForItsPlacement) {
    AdsScene scene;
    scene.Ready();
    EXPECT_TRUE(scene.ads.ShowRewardedAd(AdPlacement::RewardAfterLevel));
    // The reward arrives when the countdown ends, while the ad is still open; the watch report is
    // checked after the close below.
    scene.Run(kCountdown + kFrame);
    EXPECT_EQ(scene.rewards, std::vector<std::string>{AdPlacement::RewardAfterLevel});

    scene.Tap(*scene.local.View()->CloseButton());
    scene.Run(kFrame);
    EXPECT_EQ(scene.analytics.reports,
              (std::vector<std::string>{AdsScene::Report("available", "true"),
                                        AdsScene::Report("started", "true"),
                                        AdsScene::Report("watch", "watched")}));
    scene.Run(kLoadDelay);
    EXPECT_TRUE(scene.ads.IsRewardAdReady()) << "the next ad loads after a close";
}

TEST(AdsManager, AdClosedBeforeItsRewardIsCanceled) {
    AdsScene scene;
    scene.Ready();
    ASSERT_TRUE(scene.ads.ShowRewardedAd(AdPlacement::RewardAfterLevel));
    scene.Run(1.0f);
    scene.local.CloseAd();
    // Waits past the moment at which the countdown would have ended, to show that no late reward
    // follows the close.
    scene.Run(kCountdown);
    EXPECT_TRUE(scene.rewards.empty());
    EXPECT_EQ(scene.analytics.reports.back(), AdsScene::Report("watch", "canceled"));
}

TEST(AdsManager, ClickedAdReportsClickedOnceAndNothingOnClose) {
    AdsScene scene;
    scene.Ready();
    ASSERT_TRUE(scene.ads.ShowRewardedAd(AdPlacement::RewardAfterLevel));
    // The second tap must not add a second clicked report. The two taps take 1 s, and the run
    // after them completes the countdown, so the reward is still granted. Closing then adds no
    // watched report.
    scene.Tap(*scene.local.View()->ClickArea());
    scene.Tap(*scene.local.View()->ClickArea());
    scene.Run(kCountdown);
    scene.Tap(*scene.local.View()->CloseButton());
    scene.Run(kFrame);
    EXPECT_EQ(scene.rewards, std::vector<std::string>{AdPlacement::RewardAfterLevel});
    EXPECT_EQ(scene.analytics.reports,
              (std::vector<std::string>{AdsScene::Report("available", "true"),
                                        AdsScene::Report("started", "true"),
                                        AdsScene::Report("watch", "clicked")}));
}

// Seconds between the end of each failed load and the next request.
std::vector<float> RetryDelays(const std::vector<float>& loadTimes) {
    std::vector<float> delays;
    // Starts at the second request, so an empty list or a single load gives no delays.
    for (std::size_t i = 1; i < loadTimes.size(); ++i) {
        // The gap between requests includes the failed load itself, so its 0.5 s is taken off.
        // Requests at 1.0 s and 3.5 s give 3.5 - 1.0 - 0.5 = 2 s of waiting.
        delays.push_back(loadTimes[i] - loadTimes[i - 1] - kLoadDelay);
    }
    return delays;
}

TEST(AdsManager, FailedLoadsBackOffExponentiallyUpToAMinute) {
    AdsScene scene;
    scene.local.SetFailureRate(1.0f);
    scene.ads.InitializeAds();
    // The waits add up to 190 s and eight loads take 4 s; the last second covers the start. Eight
    // requests give seven delays, and the ninth would come another 64 s later, outside the run.
    scene.Run(2 + 4 + 8 + 16 + 32 + 64 + 64 + 8 * kLoadDelay + 1.0f);
    EXPECT_EQ(RetryDelays(scene.network.loadTimes), (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_TRUE(scene.analytics.reports.empty()) << "load failures are not reported";
}

TEST(AdsManager, ALoadedAdResetsTheBackOff) {
    AdsScene scene;
    scene.local.SetFailureRate(1.0f);
    scene.ads.InitializeAds();
    // The requests come at 0.25, 2.75 and 7.25 s and the third fails at 7.75 s, where this run
    // ends. The next wait is 8 s.
    scene.Run(kFrame + kLoadDelay + 2 + kLoadDelay + 4 + kLoadDelay);  // three failures
    scene.local.SetFailureRate(0.0f);
    scene.Run(8 + kLoadDelay);
    ASSERT_TRUE(scene.ads.IsRewardAdReady());

    // Set before the ad is closed, because closing starts the next load, which is meant to fail.
    scene.local.SetFailureRate(1.0f);
    ASSERT_TRUE(scene.ads.ShowRewardedAd(AdPlacement::RewardAfterLevel));
    scene.local.CloseAd();
    scene.Run(kFrame + kLoadDelay + 2 + kLoadDelay);
    // Without the reset the wait would have gone on growing; after a successful load it starts
    // again at 2 s.
    EXPECT_EQ(RetryDelays(scene.network.loadTimes).back(), 2.0f);
}

// Covers a second call before the network has started and a third one after the ad has loaded.
// Neither may cause another load request.
TEST(AdsManager, StartingTwiceStartsTheNetworkOnce) {
    AdsScene scene;
    scene.ads.InitializeAds();
    scene.ads.InitializeAds();
    scene.Run(kFrame + kLoadDelay);
    scene.ads.InitializeAds();
    scene.Run(kFrame);
    EXPECT_EQ(scene.network.loadTimes.size(), 1u);
}

TEST(AdsManager, WithoutSettingsAdsStayOff) {
    AdsScene scene;
    // Replaces the loaded settings with default ones, so starting has to stop at an error before
    // it requests any load.
    scene.ads.SetSettings({});
    scene.ads.InitializeAds();
    scene.Run(kFrame + kLoadDelay);
    EXPECT_TRUE(scene.network.loadTimes.empty());
    EXPECT_TRUE(scene.log.Contains(engine::LogLevel::Error, "rewarded ads stay off"));
    EXPECT_FALSE(scene.ads.ShowRewardedAd(AdPlacement::RewardAfterLevel));
}

}  // namespace
