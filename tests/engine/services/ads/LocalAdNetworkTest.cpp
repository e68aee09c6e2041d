/*
 * Plays rewarded ads on the local ad network in a small scene and checks which notifications
 * arrive, in what order and in which frame. A helper scene registers a recorder for each callback,
 * steps the application in fixed frames and taps real UI elements through the input system. An ad
 * passes through initialising, loading, showing, a countdown that grants the reward, and closing.
 * Notifications arrive during a later frame, so the tests step the application before looking for
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/services/ads/LocalAdView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::LocalAdNetwork;

constexpr float kFrame = 0.25f;  // exact in binary, so times add up exactly
const std::string kUnit = "0123456789abcdef";

// A phone screen with the UI's event system, a local network loading in
// 0.5 s and playing 3 s ads, and a log of its notifications by name.
struct LocalAdScene {
    // This must stay the first member: scene is a reference into app, and events and network are
    // created through scene, in declaration order.
    engine::Application app;
    engine::Scene& scene{app.GetScene()};
    engine::EventSystem& events{
        scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>()};
    LocalAdNetwork& network{scene.CreateGameObject("Ads").AddComponent<LocalAdNetwork>()};
    std::vector<std::string> heard;

    LocalAdScene() {
        app.SetScreenSize({540, 960});
        network.SetLoadDelay(0.5f);
        network.SetCountdown(3.0f);
        network.SetFont(engine::Font::Load(std::string(NOOK_FONT_DIR) + "/Comfortaa-Regular.ttf"));
        // The callbacks are in place before Initialize, and its own notification is recorded too,
        // so the log covers the network from its first frame.
        network.SetRewardedAdCallbacks(kUnit, engine::RewardedAdCallbacks{
                                                  .onLoaded = Record("loaded"),
                                                  .onLoadFailed = Record("load failed"),
                                                  .onDisplayed = Record("displayed"),
                                                  .onDisplayFailed = Record("display failed"),
                                                  .onClicked = Record("clicked"),
                                                  .onHidden = Record("hidden"),
                                                  .onReceivedReward = Record("reward"),
                                              });
        network.Initialize("sdk-key", Record("initialised"));
    }

    // The returned function holds a pointer to this scene, so the scene has to stay where it was
    // built while the network can still notify.
    std::function<void()> Record(std::string name) {
        return [this, name] { heard.push_back(name); };
    }
    // Steps whole frames and rounds up: 0.5 s gives two frames, 0.3 s would give two as well.
    // Because the frame length is exact in binary, a multiple of it never gains a stray extra
    // frame.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) app.Step(kFrame);
    }
    // Rebuilds the canvas first so that the corners reflect the current layout, then takes the
    // midpoint of two opposite corners. Press and release each get a frame of their own, so a tap
    // moves time on by 0.5 s, which the countdown tests have to reckon with.
    void Tap(engine::Component& target) {
        target.gameObject().GetComponentInParent<engine::Canvas>()->Rebuild();
        const auto corners = engine::RectTransform::Of(target.gameObject()).WorldCorners();
        const engine::Vector2 center{(corners[0].x + corners[2].x) / 2.0f,
                                     (corners[0].y + corners[2].y) / 2.0f};
        app.Input().PointerDown(center);
        app.Step(kFrame);
        app.Input().PointerUp(center);
        app.Step(kFrame);
    }
    // The first frame finishes initialising and the next two cover the 0.5 s load. Clearing the
    // log after showing drops the setup entries but keeps "displayed", which arrives only with the
    // next frame.
    void LoadAndShow() {
        Run(kFrame);
        network.LoadRewardedAd(kUnit);
        Run(0.5f);
        network.ShowRewardedAd(kUnit, "somewhere");
        heard.clear();
    }
    // Call this only after an ad has been shown, since the network has no view before that. The
    // view is still there after closing, so tests can ask it whether it is open.
    engine::LocalAdView& View() { return *network.View(); }
};

TEST(LocalAdNetwork, NotifiesInALaterFrameNeverInsideTheCall) {
    LocalAdScene ads;
    // The constructor has already called Initialize, yet nothing is heard until a frame has run.
    EXPECT_TRUE(ads.heard.empty());
    ads.Run(kFrame);
    EXPECT_EQ(ads.heard, std::vector<std::string>{"initialised"});

    ads.network.LoadRewardedAd(kUnit);
    // One frame is 0.25 s, half of the load delay; the second one completes it.
    ads.Run(kFrame);
    EXPECT_FALSE(ads.network.IsRewardedAdReady(kUnit)) << "the load takes 0.5 s";
    ads.Run(kFrame);
    EXPECT_TRUE(ads.network.IsRewardedAdReady(kUnit));
    EXPECT_EQ(ads.heard.back(), "loaded");

    ads.network.ShowRewardedAd(kUnit, "somewhere");
    EXPECT_EQ(ads.heard.back(), "loaded");
    EXPECT_FALSE(ads.network.IsRewardedAdReady(kUnit)) << "a shown ad is used up";
    ads.Run(kFrame);
    EXPECT_EQ(ads.heard.back(), "displayed");
}

TEST(LocalAdNetwork, FailureRateDecidesTheOutcomeOfLoads) {
    struct Case {
        float failureRate;
        const char* outcome;
    };
    // Rates of 1 and 0 leave nothing to chance, so twenty attempts must all end the same way.
    for (const Case& c : {Case{1.0f, "load failed"}, Case{0.0f, "loaded"}}) {
        LocalAdScene ads;
        ads.network.SetFailureRate(c.failureRate);
        ads.Run(kFrame);
        for (int attempt = 0; attempt < 20; ++attempt) {
            ads.heard.clear();
            ads.network.LoadRewardedAd(kUnit);
            ads.Run(0.5f);
            ASSERT_EQ(ads.heard, std::vector<std::string>{c.outcome}) << "rate " << c.failureRate;
            // After a successful load the ad is shown and closed, so the next attempt starts with
            // nothing loaded. The extra frame delivers the notifications of that show, which the
            // next attempt clears before it loads.
            if (ads.network.IsRewardedAdReady(kUnit)) {
                ads.network.ShowRewardedAd(kUnit, "somewhere");
                ads.network.CloseAd();
                ads.Run(kFrame);
            }
        }
    }
}

TEST(LocalAdNetwork, ShowingWithNothingLoadedFailsToDisplay) {
    LocalAdScene ads;
    ads.Run(kFrame);
    ads.network.ShowRewardedAd(kUnit, "somewhere");
    ads.Run(kFrame);
    EXPECT_EQ(ads.heard.back(), "display failed");
    EXPECT_EQ(ads.network.View(), nullptr) << "no ad view was opened";
}

TEST(LocalAdNetwork, CountdownGrantsTheRewardAndThenAllowsClosing) {
    LocalAdScene ads;
    ads.LoadAndShow();
    ASSERT_NE(ads.network.View(), nullptr);
    EXPECT_TRUE(ads.View().IsOpen());
    // No frame has run since the ad was shown, so the label already holds the full countdown when
    // the view opens.
    EXPECT_EQ(ads.View().Countdown()->GetText(), "3");
    EXPECT_FALSE(ads.View().CloseButton()->Interactable());

    ads.Run(1.0f);
    EXPECT_EQ(ads.View().Countdown()->GetText(), "2");
    // The tap takes two frames, which brings the countdown to 1.5 s; the 1.5 s run below then ends
    // it exactly.
    ads.Tap(*ads.View().CloseButton());
    EXPECT_TRUE(ads.View().IsOpen()) << "close does nothing during the countdown";

    ads.Run(1.5f);  // 3 s in all
    EXPECT_EQ(ads.heard, (std::vector<std::string>{"displayed", "reward"}));
    EXPECT_TRUE(ads.View().CloseButton()->Interactable());
    EXPECT_EQ(ads.View().Countdown()->GetText(), "Reward granted");

    ads.Tap(*ads.View().CloseButton());
    ads.Run(kFrame);
    EXPECT_FALSE(ads.View().IsOpen());
    EXPECT_EQ(ads.heard, (std::vector<std::string>{"displayed", "reward", "hidden"}));
}

TEST(LocalAdNetwork, ClicksAreReportedEachTime) {
    LocalAdScene ads;
    ads.LoadAndShow();
    // Two taps and one more frame take 1.25 s, less than the 3 s countdown, so no reward entry can
    // mix with the clicks.
    ads.Tap(*ads.View().ClickArea());
    ads.Tap(*ads.View().ClickArea());
    ads.Run(kFrame);
    EXPECT_EQ(ads.heard, (std::vector<std::string>{"displayed", "clicked", "clicked"}));
    EXPECT_TRUE(ads.View().IsOpen()) << "a click does not end the ad";
}

TEST(LocalAdNetwork, ClosingEarlyForfeitsTheReward) {
    LocalAdScene ads;
    ads.LoadAndShow();
    ads.Run(1.0f);
    // Closing through the network works during the countdown, when the close button does not. The
    // 5 s that follow run far past the point where the reward would have been granted.
    ads.network.CloseAd();
    ads.Run(5.0f);
    EXPECT_EQ(ads.heard, (std::vector<std::string>{"displayed", "hidden"}));
    EXPECT_FALSE(ads.View().IsOpen());
}

TEST(LocalAdNetwork, TimersIgnoreTheGamePause) {
    LocalAdScene ads;
    // The pause is set before loading, so the load delay has to ignore it as well; otherwise no ad
    // would be ready to show.
    ads.app.GetTime().SetTimeScale(0.0f);
    ads.LoadAndShow();
    EXPECT_TRUE(ads.View().IsOpen());
    ads.Run(3.0f);
    EXPECT_EQ(ads.heard, (std::vector<std::string>{"displayed", "reward"}));
}

}  // namespace
