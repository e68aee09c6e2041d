/*
 * Drives LocalSocialReporter directly and checks its counts, callbacks and log lines. Init calls
 * its completion before it returns, so the tests can check the result on the next line without
 * waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/services/social/LocalSocialReporter.h"

namespace {

using engine::LocalSocialReporter;
using engine::LogCapture;
using engine::LogLevel;

TEST(LocalSocialReporter, ActivationsCountOnlyOnceInitialised) {
    LocalSocialReporter social;
    LogCapture log;
    social.ActivateApp();
    EXPECT_EQ(social.ActivationCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Social] app activation ignored"));

    bool initializedInCallback = false;
    // The flag is already set when the completion runs, so code inside it sees an initialised
    // reporter.
    social.Init([&] { initializedInCallback = social.IsInitialized(); });
    EXPECT_TRUE(initializedInCallback);
    social.ActivateApp();
    social.ActivateApp();
    EXPECT_EQ(social.ActivationCount(), 2);
    // The number is 2, not 3: the call made before Init was dropped, not saved for later.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Social] app activation 2 reported"));
}

TEST(LocalSocialReporter, FailedStartStillCompletesAndReportsNothing) {
    LocalSocialReporter social({.initializationSucceeds = false});
    LogCapture log;
    int completions = 0;
    social.Init([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Social] could not initialise"));
    social.ActivateApp();
    EXPECT_EQ(social.ActivationCount(), 0);
}

TEST(LocalSocialReporter, CoveringTheGameTellsTheLastCoverCallback) {
    LocalSocialReporter social;
    social.SetGameShown(false);  // nobody to tell yet

    std::vector<bool> first;
    std::vector<bool> second;
    social.Init({}, [&](bool shown) { first.push_back(shown); });
    social.SetGameShown(false);
    social.Init({}, [&](bool shown) { second.push_back(shown); });
    // The game is already hidden, yet the callback is told again: a repeated value is passed on,
    // not filtered out.
    social.SetGameShown(false);
    social.SetGameShown(true);
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(second, (std::vector<bool>{false, true}));

    // Init without a cover callback removes the earlier one instead of keeping it.
    social.Init({});
    social.SetGameShown(false);
    EXPECT_EQ(second.size(), 2u);
}

}  // namespace
