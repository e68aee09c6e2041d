/*
 * Sends game events through the static AnalyticsEvents functions and compares the lines that land
 * in analytics.jsonl with the expected JSON. The AnalyticsLog fixture installs a LocalAnalytics
 * with a fixed clock as the shared service and pretends to be on a local network, so the output is
 * the same on every run, timestamp included. A table covers the text of single events; the tests
 * after it cover the connection value, the order of lines and what happens while a second
 * application exists.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/services/analytics/InternetReachability.h"
#include "engine/services/analytics/LocalAnalytics.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "tests/CaseName.h"

namespace {

using engine::NetworkReachability;
using game::AdType;
using game::AnalyticsEvents;
using game::LevelResult;

// 2024-05-01T12:00:00.250Z
std::chrono::system_clock::time_point FixedTime() {
    // 1714564800 whole seconds since 1970 plus 250 ms; the odd fraction makes a timestamp cut to
    // seconds show up as a mismatch.
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1714564800250));
}

// The running application with the desktop analytics installed, read back the
// way a peer reads analytics.jsonl.
class AnalyticsLog : public testing::Test {
protected:
    AnalyticsLog() : _analytics(_app.PersistentDataPath(), FixedTime) {
        engine::AnalyticsService::SetShared(&_analytics);
        // Set for every test, so the ad events in the table carry "connection":1 and a test that
        // goes offline does not affect the next one.
        engine::InternetReachability::SetOverride(
            NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // The destructor body runs before the members are destroyed, so the shared pointer is cleared
    // while _analytics still exists.
    ~AnalyticsLog() override { engine::AnalyticsService::SetShared(nullptr); }

    // Reads the file afresh on each call, so a test can look again after sending more. A file that
    // does not exist gives an empty list, not a failure.
    std::vector<std::string> Lines() const {
        std::ifstream in(_app.PersistentDataPath() / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Must stay above _analytics: members are built in this order, and the analytics object takes
    // its path from the application. Destruction runs the other way, so the application outlives
    // it.
    engine::Application _app;
    engine::LocalAnalytics _analytics;
};

// Takes the inside of the params object without its braces. The comparison is on exact text, so
// the caller has to list the keys in the order they are written, which is alphabetical: level,
// progress, result, time.
std::string Line(const std::string& event, const std::string& params) {
    return R"({"event":")" + event + R"(","params":{)" + params +
           R"(},"timestamp":"2024-05-01T12:00:00.250Z"})";
}

struct EventCase {
    std::string name;
    // Kept as a function because the table is built when the tests are registered, before a
    // fixture has installed the service. It must run only inside the test body.
    std::function<void()> send;
    std::string expected;
};

// Adds the parameter to the same fixture that the plain TEST_F cases below use.
class AnalyticsEventLines : public AnalyticsLog, public testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsEventLines, EachEventIsOnDiskAsSoonAsItIsSent) {
    GetParam().send();
    // Compares the whole file, so a second line from one call fails as surely as a wrong one.
    EXPECT_EQ(Lines(), std::vector<std::string>{GetParam().expected});
    // Together with the line above: the event was written during the call, with nothing left
    // waiting for a later flush.
    EXPECT_EQ(_analytics.BufferedCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsEventLines,
    testing::Values(
        EventCase{"LevelStart", [] { AnalyticsEvents::SendLevelStartEvent(3); },
                  Line("level_start", R"("level":3)")},
        EventCase{"LevelWon",
                  [] { AnalyticsEvents::SendLevelEndEvent(3, LevelResult::Win, 62, 100); },
                  Line("level_finish", R"("level":3,"progress":100,"result":"win","time":62)")},
        EventCase{"LevelLost",
                  [] { AnalyticsEvents::SendLevelEndEvent(7, LevelResult::Lose, 5, 40); },
                  Line("level_finish", R"("level":7,"progress":40,"result":"lose","time":5)")},
        // Anything but a win reads as a loss.
        EventCase{"LevelUnknownResult",
                  [] { AnalyticsEvents::SendLevelEndEvent(1, static_cast<LevelResult>(9), 0, 0); },
                  Line("level_finish", R"("level":1,"progress":0,"result":"lose","time":0)")},
        EventCase{"HintUsed", [] { AnalyticsEvents::SendHintUsed(4, "placement"); },
                  Line("hint_used", R"("level":4,"step":"placement")")},
        EventCase{"AdAvailable",
                  [] {
                      // The flag selects the result text: true gives "success" here and false
                      // gives "not_available" in the next row. The started event turns its flag
                      // into "start" or "cancel" instead.
                      AnalyticsEvents::SendVideoAdsAvailable(AdType::Rewarded, "reward_after_level",
                                                             true);
                  },
                  Line("video_ads_available", R"("ad_type":"rewarded","connection":1,)"
                                              R"("placement":"reward_after_level",)"
                                              R"("result":"success")")},
        EventCase{"AdNotAvailable",
                  [] {
                      AnalyticsEvents::SendVideoAdsAvailable(AdType::Rewarded, "reward_after_level",
                                                             false);
                  },
                  Line("video_ads_available", R"("ad_type":"rewarded","connection":1,)"
                                              R"("placement":"reward_after_level",)"
                                              R"("result":"not_available")")},
        EventCase{"AdStarted",
                  [] { AnalyticsEvents::SendVideoAdsStarted(AdType::Banner, "p", true); },
                  Line("video_ads_started",
                       R"("ad_type":"banner","connection":1,"placement":"p","result":"start")")},
        EventCase{"AdFailedToStart",
                  [] { AnalyticsEvents::SendVideoAdsStarted(AdType::Interstitial, "p", false); },
                  Line("video_ads_started", R"("ad_type":"interstitial","connection":1,)"
                                            R"("placement":"p","result":"cancel")")},
        EventCase{"AdWatched",
                  [] {
                      // Here the result is a string from the caller and is written unchanged, as
                      // the "clicked" and "canceled" rows also show.
                      AnalyticsEvents::SendVideoAdsWatch(AdType::Rewarded, "reward_after_level",
                                                         "watched");
                  },
                  Line("video_ads_watch", R"("ad_type":"rewarded","connection":1,)"
                                          R"("placement":"reward_after_level",)"
                                          R"("result":"watched")")},
        EventCase{"AdClicked",
                  [] { AnalyticsEvents::SendVideoAdsWatch(AdType::Rewarded, "p", "clicked"); },
                  Line("video_ads_watch", R"("ad_type":"rewarded","connection":1,)"
                                          R"("placement":"p","result":"clicked")")},
        // An unknown ad type is reported as interstitial.
        EventCase{
            "AdUnknownType",
            [] { AnalyticsEvents::SendVideoAdsWatch(static_cast<AdType>(5), "p", "canceled"); },
            Line("video_ads_watch", R"("ad_type":"interstitial","connection":1,)"
                                    R"("placement":"p","result":"canceled")")},
        EventCase{"RatedFive", [] { AnalyticsEvents::SendRateUs(5); },
                  Line("rate_us", R"("rate_result":5,"show_reason":"new_player")")},
        EventCase{"RateLater", [] { AnalyticsEvents::SendRateUs(0); },
                  Line("rate_us", R"("rate_result":0,"show_reason":"new_player")")}),
    CaseName());

TEST_F(AnalyticsLog, OfflineAdEventsCarryConnectionZero) {
    // Replaces the local network set by the fixture; the events below read the state when they are
    // sent.
    engine::InternetReachability::SetOverride(NetworkReachability::NotReachable);
    AnalyticsEvents::SendVideoAdsAvailable(AdType::Rewarded, "reward_after_level", true);
    AnalyticsEvents::SendVideoAdsStarted(AdType::Rewarded, "reward_after_level", true);
    AnalyticsEvents::SendVideoAdsWatch(AdType::Rewarded, "reward_after_level", "watched");
    const std::vector<std::string> lines = Lines();
    // Guards the loop: with no lines it would pass without checking the connection.
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find(R"("connection":0)"), std::string::npos) << line;
    }

    // Mobile data counts as connected.
    engine::InternetReachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    // Goes to the same file as the fourth line, which is why only the last one is examined.
    AnalyticsEvents::SendVideoAdsWatch(AdType::Rewarded, "reward_after_level", "watched");
    EXPECT_NE(Lines().back().find(R"("connection":1)"), std::string::npos);
}

// Checks the outer lines in full. The one between them only has to be counted, as its text is
// covered by the table.
TEST_F(AnalyticsLog, EventsAppendInTheOrderSent) {
    AnalyticsEvents::SendLevelStartEvent(1);
    AnalyticsEvents::SendLevelEndEvent(1, LevelResult::Win, 30, 100);
    AnalyticsEvents::SendLevelStartEvent(2);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Line("level_start", R"("level":1)"));
    EXPECT_EQ(lines[2], Line("level_start", R"("level":2)"));
}

TEST_F(AnalyticsLog, AnotherApplicationDoesNotReachThisOnesService) {
    {
        // While this second application lives, events go to it and not to the service installed on
        // the fixture's application.
        engine::Application other;
        AnalyticsEvents::SendLevelStartEvent(1);
    }
    EXPECT_TRUE(Lines().empty());
    // With the inner application gone, the fixture's service receives events again without another
    // SetShared call.
    AnalyticsEvents::SendLevelStartEvent(2);
    // Level 2 alone in the file shows that the level 1 event was not merely delayed.
    EXPECT_EQ(Lines(), std::vector<std::string>{Line("level_start", R"("level":2)")});
}

}  // namespace
