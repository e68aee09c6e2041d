/*
 * Drives the rate prompt through simulated taps and checks what each way out leaves behind: the
 * analytics event, the saved player data, the time scale and the address handed to an external
 * opener. Results are read back from files in a per-test directory, so they show what was really
 * written. ShowView has to come before any star tap, because that is when the stars receive their
 * controller. Both buttons resume time and send an event, but only rating marks the player as
 * rated and opens the store.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/services/analytics/LocalAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "game/Player/PlayerData.h"
#include "game/Scene/Screens/RateScreen.h"
#include "game/UI/Rate/RateController.h"
#include "game/UI/Rate/RateStar.h"
#include "tests/game/Player/SaveDirectory.h"
#include "tests/game/UI/Common/ScreenFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreUrl = "https://store.example/app/games.nook.rooms";

// The rate prompt as GameManager opens it, with the analytics read the way a peer reads
// analytics.jsonl and a stand-in for the desktop's page opener that notes the address.
struct RateControllerTest : ::testing::Test {
    // The order of these members matters: the application takes its options from the directory,
    // and the analytics takes its path from the application. Destruction runs in reverse, so the
    // directory outlives everything that uses it.
    SaveDirectory directory;
    engine::Application app{directory.Options()};
    engine::LocalAnalytics analytics{app.PersistentDataPath()};
    ScreenFixture screen{app};
    RateScreen rate{BuildRateScreen(screen.Canvas(), screen.kit)};
    fs::path opened{directory.path / "opened"};

    RateControllerTest() {
        engine::AnalyticsService::SetShared(&analytics);
        const fs::path opener = directory.path / "opener";
        // The script writes its argument to a temporary file beside itself and then renames it, so
        // a test polling for the final name cannot read a half-written address. Using printf
        // without a newline keeps the content equal to the address.
        std::ofstream(opener) << "#!/bin/sh\n"
                                 "printf '%s' \"$1\" > \"$0.tmp\"\n"
                                 "mv \"$0.tmp\" \"" +
                                     opened.string() + "\"\n";
        // The stream creates a plain file; it needs the execute bit before it can be run as a
        // program.
        fs::permissions(opener, fs::perms::owner_all);
        rate.controller->SetStoreUrl(kStoreUrl);
        rate.controller->SetUrlOpener(opener.string());
        (void)PlayerData::Instance();
    }
    // The shared pointer refers to a member, so it is cleared here, before the members are
    // destroyed.
    ~RateControllerTest() override { engine::AnalyticsService::SetShared(nullptr); }

    void Open() {
        rate.controller->ShowView();
        screen.Run(0.5f);
    }
    [[nodiscard]] std::vector<bool> Filled() const {
        std::vector<bool> filled;
        for (const RateStar* star : rate.stars) filled.push_back(star->Filled());
        return filled;
    }
    // Returns the rate_us lines in file order. Cutting at the timestamp also drops the outer
    // closing brace, which is why the text built by RateEvent ends with the brace of params only.
    [[nodiscard]] std::vector<std::string> RateEvents() const {
        std::ifstream in(analytics.FilePath());
        std::vector<std::string> events;
        for (std::string line; std::getline(in, line);) {
            // Everything but the wall-clock timestamp.
            if (line.find(R"("event":"rate_us")") != std::string::npos)
                events.push_back(line.substr(0, line.find(R"(,"timestamp")")));
        }
        return events;
    }
    static std::string RateEvent(int stars) {
        return R"({"event":"rate_us","params":{"rate_result":)" + std::to_string(stars) +
               R"(,"show_reason":"new_player"})";
    }
    // Parses the bytes on disk instead of asking the live instance, so a flag set in memory but
    // not saved would be caught.
    [[nodiscard]] PlayerData Saved() const {
        return *PlayerData::ProcessPlayerData(directory.ReadSave());
    }
    // The address the opener was handed, waiting a little for it to run.
    [[nodiscard]] std::string OpenedAddress() const {
        // Waits at most 500 * 10 ms, about five seconds. If the file never appears, the stream
        // fails to open and the result is an empty string, so the comparison fails instead of
        // hanging.
        for (int i = 0; i < 500 && !fs::exists(opened); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(opened);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    [[nodiscard]] float TimeScale() const { return app.GetTime().TimeScale(); }
};

TEST_F(RateControllerTest, TheOpenPromptPausesTheGameYetStillFadesIn) {
    EXPECT_EQ(rate.view->GetState(), engine::View::State::Hidden);
    Open();
    EXPECT_EQ(TimeScale(), 0.0f);
    // Half a second of frames has passed with the time scale at zero, so the fade can only finish
    // if it runs on unscaled time.
    EXPECT_EQ(rate.view->GetState(), engine::View::State::Visible);
    EXPECT_EQ(Filled(), std::vector<bool>(5, false));
}

TEST_F(RateControllerTest, StarThreeThenStarFiveFillsAllFiveAndRateSendsFive) {
    Open();
    // The array counts from zero, so index 2 is the third star and fills three.
    screen.Tap(*rate.stars[2]);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true, false, false}));
    screen.Tap(*rate.stars[4]);
    EXPECT_EQ(Filled(), std::vector<bool>(5, true));

    screen.Tap(*rate.rateButton);
    EXPECT_EQ(RateEvents(), std::vector<std::string>{RateEvent(5)});
    EXPECT_TRUE(PlayerData::Instance().Rated);
    EXPECT_TRUE(Saved().Rated);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(OpenedAddress(), kStoreUrl);
    screen.Run(0.5f);
    EXPECT_EQ(rate.view->GetState(), engine::View::State::Hidden);
}

TEST_F(RateControllerTest, RatingWithoutAStarSendsZeroAndStillCountsAsRated) {
    Open();
    screen.Tap(*rate.rateButton);
    EXPECT_EQ(RateEvents(), std::vector<std::string>{RateEvent(0)});
    EXPECT_TRUE(Saved().Rated);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(OpenedAddress(), kStoreUrl);
}

TEST_F(RateControllerTest, LaterResumesTheGameAndStartsTheCoolDownWithoutSaving) {
    // Puts the clock past two seconds before the prompt opens, which the lower bound on
    // LastRateTime below relies on.
    screen.Run(2.0f);
    const std::vector<std::uint8_t> before = directory.ReadSave();
    Open();
    screen.Tap(*rate.stars[3]);
    // Read after the star tap, since that tap also advances the clock.
    const float clicked = app.GetTime().UnscaledTime();

    screen.Tap(*rate.laterButton);
    EXPECT_EQ(TimeScale(), 1.0f);
    // The click lands in the second frame of the tap.
    EXPECT_NEAR(PlayerData::Instance().LastRateTime, clicked + 2.0f * ScreenFixture::kFrame, 1e-3f);
    EXPECT_GT(PlayerData::Instance().LastRateTime, 2.0f) << "real time, which ran while paused";
    EXPECT_FALSE(PlayerData::Instance().Rated);
    EXPECT_EQ(directory.ReadSave(), before);
    EXPECT_EQ(RateEvents(), std::vector<std::string>{RateEvent(0)}) << "the star is not sent";
    EXPECT_FALSE(fs::exists(opened));
    screen.Run(0.5f);
    EXPECT_EQ(rate.view->GetState(), engine::View::State::Hidden);
}

TEST_F(RateControllerTest, EachOpeningStartsWithNoStarChosen) {
    Open();
    screen.Tap(*rate.stars[3]);
    // Leaves with four stars still filled, so the second opening has something to clear.
    screen.Tap(*rate.laterButton);
    screen.Run(0.5f);
    Open();
    EXPECT_EQ(Filled(), std::vector<bool>(5, false));
    EXPECT_EQ(rate.controller->LastRating(), 0);
}

TEST_F(RateControllerTest, ARatingFillsTheStarsUpToIt) {
    struct Case {
        int rating;
        int filled;
    };
    // The last case goes from 7 down to 2, so stars must empty as well as fill. Out-of-range
    // ratings limit only the display: 7 fills five stars and -1 none, yet LastRating returns the
    // number as given.
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {4, 4}, {5, 5}, {7, 5}, {2, 2}};
    Open();
    for (const Case& c : cases) {
        rate.controller->SetRating(c.rating);
        std::vector<bool> expected(5, false);
        for (int i = 0; i < c.filled; ++i) expected[i] = true;
        EXPECT_EQ(Filled(), expected) << "rating " << c.rating;
        EXPECT_EQ(rate.controller->LastRating(), c.rating);
    }
}

TEST_F(RateControllerTest, StarsIgnoreTapsUntilThePromptHandsThemTheController) {
    RateStar& star = *rate.stars[1];
    // Calls the click handler directly, without opening the prompt, so the hidden view cannot be
    // what blocks the tap.
    star.OnPointerClick({});
    EXPECT_FALSE(star.Filled());
    EXPECT_EQ(rate.controller->LastRating(), 0);
}

}  // namespace
}  // namespace game
