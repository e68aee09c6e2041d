/*
 * Starts real child processes through engine::SpawnDetached and watches them from outside by pid.
 * The tests check that the call returns while the child still runs, that finished and killed
 * children are both reaped, that the exit status reaches the listener, and that an empty command
 * is refused with a logged error.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/SpawnDetached.h"

namespace {

// A child that was never waited for stays behind as a zombie, and a zombie
// still answers signal 0; only a reaped child is gone.
bool GoneWithin(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // Signal 0 delivers nothing and only checks that the pid exists. ESRCH is tested because
        // kill can also fail for a process that is there, for example with EPERM.
        if (kill(pid, 0) == -1 && errno == ESRCH) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(SpawnDetached, FinishedChildIsReaped) {
    const std::vector<std::string> argv{"true"};
    const std::optional<pid_t> child = engine::SpawnDetached(argv);
    ASSERT_TRUE(child.has_value());
    EXPECT_TRUE(GoneWithin(*child, std::chrono::seconds(10)));
}

TEST(SpawnDetached, ReturnsWithoutWaitingForTheChild) {
    const std::vector<std::string> argv{"sleep", "30"};
    const std::optional<pid_t> child = engine::SpawnDetached(argv);
    ASSERT_TRUE(child.has_value());
    // Had the call waited for the child and reaped it, the pid would be gone and kill would return
    // -1.
    EXPECT_EQ(kill(*child, 0), 0);
    // Killing it keeps the test from lasting 30 seconds and shows that a child ended by a signal
    // is reaped too.
    kill(*child, SIGKILL);
    EXPECT_TRUE(GoneWithin(*child, std::chrono::seconds(10)));
}

TEST(SpawnDetached, TheExitStatusReachesTheListener) {
    for (const int expected : {0, 3}) {
        // A promise can be fulfilled only once, so each round needs its own.
        std::promise<int> exited;
        const std::vector<std::string> argv{"sh", "-c", "exit " + std::to_string(expected)};
        ASSERT_TRUE(engine::SpawnDetached(argv, [&exited](int status) {
                        exited.set_value(status);
                    }).has_value());
        std::future<int> status = exited.get_future();
        // The bounded wait comes first because get() alone would block forever if the listener
        // were never called.
        ASSERT_EQ(status.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(status.get(), expected);
    }
}

TEST(SpawnDetached, NothingToStartIsAnError) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::SpawnDetached({}).has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nothing to start"));
}

}  // namespace
