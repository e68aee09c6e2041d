/*
 * Checks that reported events stay in memory until a send or the service's destruction, then land
 * in analytics.jsonl as one JSON line apiece. The fixture gives every test a fresh temporary
 * directory; the test builds a service over it with a fixed clock, reports, sends and reads the
 * lines back. Failures are provoked by placing something else where the directory or file belongs.
 * Removing that obstacle and sending again shows that the events were kept.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/analytics/LocalAnalytics.h"
#include "tests/CaseName.h"

namespace {

using engine::AnalyticsParameters;
using engine::LocalAnalytics;
using engine::LogCapture;
using engine::LogLevel;

namespace fs = std::filesystem;

// 2024-05-01T12:00:00.250Z
std::chrono::system_clock::time_point FixedTime() {
    // The count is milliseconds since the Unix epoch. Its last three digits, 250, become the .250
    // in kStamp, so the two must change together.
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1714564800250));
}

constexpr const char* kStamp = R"("timestamp":"2024-05-01T12:00:00.250Z")";

class AnalyticsFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "nook-analytics-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern holds the real directory name only
        // after this call. On failure gtest skips the test body but still runs TearDown, with _dir
        // empty.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    // Runs after the test body's locals are gone, so anything a service writes while being
    // destroyed is removed too.
    void TearDown() override { fs::remove_all(_dir); }

    // Opens the file anew on each call, so it sees only what has reached the disk. A missing file
    // gives an empty vector, and the newline ending the last line adds no extra entry.
    std::vector<std::string> Lines() const {
        std::ifstream in(_dir / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path _dir;
};

struct LineCase {
    std::string name;
    AnalyticsParameters parameters;
    // The whole line without its newline, compared exactly, so key order and number format matter.
    std::string expected;
};

class AnalyticsLines : public AnalyticsFile, public testing::WithParamInterface<LineCase> {};

TEST_P(AnalyticsLines, EventIsOneJsonLine) {
    LocalAnalytics analytics(_dir, FixedTime);
    analytics.ReportEvent(GetParam().name, GetParam().parameters);
    analytics.SendBufferedEvents();
    // Comparing whole vectors also fails if a send writes a second or an empty line.
    EXPECT_EQ(Lines(), std::vector<std::string>{GetParam().expected});
}

// The mixed case passes text, count, ratio, flag and expects count, flag, ratio, text: keys come
// out sorted. 0.5 is exact in binary, so its text carries no rounding digits. The last case uses
// ordinary literals because raw ones would not turn \x escapes into bytes; EF BF BD is the UTF-8
// form of the replacement character U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsLines,
    testing::Values(
        LineCase{
            "no_params", {}, std::string(R"({"event":"no_params","params":{},)") + kStamp + "}"},
        LineCase{"mixed",
                 {{"text", std::string("a \"quoted\" word")},
                  {"count", -7},
                  {"ratio", 0.5f},
                  {"flag", true}},
                 std::string(R"({"event":"mixed","params":{"count":-7,"flag":true,)"
                             R"("ratio":0.5,"text":"a \"quoted\" word"},)") +
                     kStamp + "}"},
        // A byte that is not UTF-8 is replaced rather than thrown over.
        LineCase{
            "bad\xff",
            {{"k", std::string("v\xfe")}},
            std::string("{\"event\":\"bad\xEF\xBF\xBD\",\"params\":{\"k\":\"v\xEF\xBF\xBD\"},") +
                kStamp + "}"}),
    CaseName());

TEST_F(AnalyticsFile, EventsWaitForSendAndEachSendIsOnDisk) {
    LocalAnalytics analytics(_dir, FixedTime);
    analytics.ReportEvent("first", {{"n", 1}});
    analytics.ReportEvent("second", {{"n", 2}});
    // Neither construction nor reporting may create the file.
    EXPECT_FALSE(fs::exists(analytics.FilePath()));

    analytics.SendBufferedEvents();
    // Read while the service is still alive: the send itself flushed the file.
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_NE(Lines()[0].find(R"("event":"first")"), std::string::npos);
    EXPECT_NE(Lines()[1].find(R"("event":"second")"), std::string::npos);

    analytics.ReportEvent("third", {});
    // The third event must still be in the buffer, although the file already exists by now.
    EXPECT_EQ(Lines().size(), 2u);
    analytics.SendBufferedEvents();
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_NE(Lines()[2].find(R"("event":"third")"), std::string::npos);
    EXPECT_EQ(analytics.BufferedCount(), 0u);
}

// The unnamed service is destroyed at the end of its statement, which writes its event. The second
// service must then append rather than truncate.
TEST_F(AnalyticsFile, LinesAreAppendedToAnEarlierRun) {
    { LocalAnalytics(_dir, FixedTime).ReportEvent("earlier", {}); }
    LocalAnalytics analytics(_dir, FixedTime);
    analytics.ReportEvent("later", {});
    analytics.SendBufferedEvents();
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_NE(Lines()[0].find("earlier"), std::string::npos);
    EXPECT_NE(Lines()[1].find("later"), std::string::npos);
}

TEST_F(AnalyticsFile, UnwritableDirectoryIsLoggedAndEventsWaitForTheNextSend) {
    // A file where the data directory should be: no permission trick, so it
    // holds for root too.
    const fs::path blocked = _dir / "data";
    // The temporary stream closes at the semicolon, so the file is in place before the service is
    // built.
    std::ofstream(blocked) << "not a directory";
    LogCapture log;
    LocalAnalytics analytics(blocked, FixedTime);
    analytics.ReportEvent("kept", {{"n", 1}});
    analytics.SendBufferedEvents();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Analytics] cannot"));
    EXPECT_EQ(analytics.BufferedCount(), 1u);

    // Nothing is left at this path, so the next send has to create the directory as well as the
    // file.
    fs::remove(blocked);
    analytics.SendBufferedEvents();
    std::ifstream in(blocked / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find(R"("event":"kept","params":{"n":1})"), std::string::npos);
    EXPECT_EQ(analytics.BufferedCount(), 0u);
}

TEST_F(AnalyticsFile, FullBufferDropsTheOldestEvent) {
    const fs::path blocked = _dir / "data";
    std::ofstream(blocked) << "not a directory";
    LogCapture log;
    LocalAnalytics analytics(blocked, FixedTime);
    // The <= reports one event more than fits, n = 0 to kMaxBuffered. Only n = 0 is dropped, with
    // one warning, so the first line written later holds n = 1.
    for (int i = 0; i <= static_cast<int>(LocalAnalytics::kMaxBuffered); ++i) {
        analytics.ReportEvent("e", {{"n", i}});
    }
    EXPECT_EQ(analytics.BufferedCount(), LocalAnalytics::kMaxBuffered);
    EXPECT_EQ(log.Count(LogLevel::Warning, "dropping the oldest"), 1);

    fs::remove(blocked);
    analytics.SendBufferedEvents();
    std::ifstream in(blocked / "analytics.jsonl");
    std::string first;
    ASSERT_TRUE(std::getline(in, first));
    // The closing brace in the pattern keeps 10 or 100 from matching.
    EXPECT_NE(first.find(R"({"n":1})"), std::string::npos);
}

TEST_F(AnalyticsFile, UnsentEventsAreSentWhenTheServiceGoes) {
    { LocalAnalytics(_dir, FixedTime).ReportEvent("last", {}); }
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find(R"("event":"last")"), std::string::npos);
}

}  // namespace

// Something other than a file under the name is never waited on or written into: the events
// wait for a file they can go to.
TEST_F(AnalyticsFile, ANameThatHoldsNoRegularFileIsNotWrittenAndNeverWaitedOn) {
    const fs::path file = _dir / "analytics.jsonl";
    struct Case {
        const char* name;
        // Returns void because ASSERT_EQ, used in the fifo case, needs a void function. The
        // lambdas capture nothing, so they convert to this pointer.
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"a link to /dev/null", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }},
        // Opened for writing with no reader, a FIFO would block for ever.
        {"a fifo", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the regular file that the previous case's second send left; on the first pass
        // there is nothing to remove, which is not an error.
        fs::remove(file);
        c.make(file);
        LogCapture log;
        LocalAnalytics analytics(_dir, FixedTime);
        analytics.ReportEvent("level_start", {{"level", 1}});
        analytics.SendBufferedEvents();
        EXPECT_EQ(analytics.BufferedCount(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error, "not a regular file"), 1) << c.name;
        // Removes the link itself, not the /dev/null it points to.
        fs::remove(file);
        analytics.SendBufferedEvents();
        EXPECT_EQ(analytics.BufferedCount(), 0u);
        EXPECT_EQ(Lines().size(), 1u);
    }
}

// Past the limit the file starts again and the one before is kept, so the two stay bounded.
TEST_F(AnalyticsFile, TheFileIsRotatedAtItsLimitKeepingTheLastOne) {
    // A line here takes about 85 bytes, so roughly eleven fit and 100 sends rotate the file
    // several times.
    constexpr std::uintmax_t kLimit = 1000;
    LocalAnalytics analytics(_dir, FixedTime, kLimit);
    for (int level = 1; level <= 100; ++level) {
        analytics.ReportEvent("level_start", {{"level", level}});
        analytics.SendBufferedEvents();
        // Checked after every send, so the file may not pass the limit even briefly before
        // rotating.
        EXPECT_LE(fs::file_size(_dir / "analytics.jsonl"), kLimit);
    }
    const std::vector<std::string> now = Lines();
    ASSERT_FALSE(now.empty());
    EXPECT_NE(now.back().find(R"("level":100)"), std::string::npos);
    std::ifstream older(_dir / "analytics.jsonl.1");
    std::vector<std::string> kept;
    for (std::string line; std::getline(older, line);) kept.push_back(line);
    ASSERT_FALSE(kept.empty());
    EXPECT_LE(fs::file_size(_dir / "analytics.jsonl.1"), kLimit);
    // The kept file ends just before the current one begins: no event lost at the rotation.
    const auto levelOf = [](const std::string& line) {
        // The 8 skips the pattern's own length, and stoi stops at the brace after the number. The
        // quote after level keeps the event name level_start from matching.
        const std::size_t at = line.find(R"("level":)") + 8;
        return std::stoi(line.substr(at));
    };
    EXPECT_EQ(levelOf(kept.back()) + 1, levelOf(now.front()));
    EXPECT_FALSE(fs::exists(_dir / "analytics.jsonl.2"));
}
