#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode{-1};
    std::string output;
};

// Runs a game binary with our own temporary paths (no spaces or shell characters).
Outcome RunBinary(const std::string& binary, const std::string& arguments) {
    Outcome outcome;
    FILE* pipe = popen((binary + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) outcome.output += buffer.data();
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

Outcome Nook(const std::string& arguments) {
    return RunBinary(NOOK_BINARY, arguments);
}

std::vector<char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

class Replay : public testing::Test {
protected:
    void SetUp() override { _dir = ScratchDirectory("nook_replay_"); }
    void TearDown() override { fs::remove_all(_dir); }

    // Records an autoplayed session, replays it each way given, and holds each replay's save and
    // analytics to the recorded ones, byte for byte.
    void RoundTrip(const std::string& play, const std::vector<std::string>& ways) {
        const fs::path file = _dir / "session.nookreplay";
        const Outcome recorded = Nook("play --autoplay --simulate " + play + " --data-dir " +
                                      (_dir / "played").string() + " --record " + file.string());
        ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
        const auto save = Bytes(_dir / "played" / "save.bin");
        const auto analytics = Bytes(_dir / "played" / "analytics.jsonl");
        ASSERT_FALSE(save.empty());
        ASSERT_FALSE(analytics.empty());
        for (const std::string& way : ways) {
            const fs::path data = _dir / ("replayed" + way);
            const Outcome replayed =
                Nook("replay " + file.string() + " " + way + " --data-dir " + data.string());
            ASSERT_EQ(replayed.exitCode, 0) << way << "\n" << replayed.output;
            EXPECT_EQ(Bytes(data / "save.bin"), save) << way;
            EXPECT_EQ(Bytes(data / "analytics.jsonl"), analytics) << way;
        }
    }

    fs::path _dir;
};

TEST_F(Replay, ThreeAutoplayedLevelsReplayToTheSameSaveAndAnalytics) {
    RoundTrip("--levels 3", {"--simulate"});
}

TEST_F(Replay, MetaTourReplaysToTheSameSaveAndAnalyticsSimulatedAndDrawn) {
    RoundTrip("--meta-tour --levels 1", {"--simulate", "--headless"});
}

// Taps and key presses are inputs like drags: a level played by each replays to the same end.
TEST_F(Replay, LevelsPlayedByTapsAndByKeysReplayToTheSameSaveAndAnalytics) {
    for (const char* input : {"tap", "keys"}) {
        SCOPED_TRACE(input);
        RoundTrip(std::string("--input ") + input + " --levels 1", {"--simulate"});
        fs::remove_all(_dir / "played");
        fs::remove_all(_dir / "replayed--simulate");
    }
}

TEST_F(Replay, UntilStopsAtThatStep) {
    const fs::path file = _dir / "session.nookreplay";
    ASSERT_EQ(Nook("play --autoplay --simulate --levels 1 --data-dir " + (_dir / "d").string() +
                   " --record " + file.string())
                  .exitCode,
              0);
    const Outcome partial = Nook("replay " + file.string() + " --simulate --until 30");
    EXPECT_EQ(partial.exitCode, 0) << partial.output;
    EXPECT_NE(partial.output.find("replayed 30 of "), std::string::npos) << partial.output;
}

// The number after `key` on its own line of `text`, -1 when there is none.
long Field(const std::string& text, const std::string& key) {
    const std::size_t at = text.find("\n" + key + ": ");
    return at == std::string::npos ? -1 : std::stol(text.substr(at + key.size() + 3));
}

// The stored sessions of tests/replays play to their recorded end: every digest on the way
// matches, a level is won on the way, and the save they leave is where the session ended. The hand
// sessions are held to their end, not to one save, so that one recorded again on other content
// passes as well.
TEST_F(Replay, StoredSessionsPlayToTheirRecordedEnd) {
    struct Case {
        const char* file;
        long level;
        long fewestCoins;
        long mostCoins;
    };
    constexpr long kAny = 1000000;
    const std::vector<Case> cases{
        {"autoplay-one-level.nookreplay", 2, 1, kAny},
        {"meta-house-tour.nookreplay", 2, 1, kAny},
        // A whole level by mouse in a window, then "No, thanks": the next level, and its coins.
        {"mouse-first-level.nookreplay", 2, 1, kAny},
        // The level won by mouse, restarted from the win screen and the question answered: the
        // win's coins given back.
        {"restart-from-win.nookreplay", 1, 0, 0},
    };
    for (const Case& stored : cases) {
        SCOPED_TRACE(stored.file);
        const fs::path data = _dir / stored.file;
        const Outcome replayed = Nook("replay " + std::string(NOOK_REPLAYS_DIR) + "/" +
                                      stored.file + " --simulate --data-dir " + data.string());
        EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
        const std::string save = "\n" + Nook("save show --data-dir " + data.string()).output;
        EXPECT_EQ(Field(save, "CurrentLevelIndex"), stored.level) << save;
        EXPECT_GE(Field(save, "Coins"), stored.fewestCoins) << save;
        EXPECT_LE(Field(save, "Coins"), stored.mostCoins) << save;
        const std::vector<char> analytics = Bytes(data / "analytics.jsonl");
        EXPECT_NE(std::string(analytics.begin(), analytics.end()).find("\"result\":\"win\""),
                  std::string::npos)
            << "no level was won";
    }
}

// A window's steps are timed, not fixed: drawn offscreen or simulated, the mouse session's
// first 10 seconds (the consent, the house) match the recording's digests and leave
// the same save. Only the start, so the drawn run stays short.
TEST_F(Replay, WindowedSessionReplaysDrawnAndSimulatedToTheSameSave) {
    const std::string file = std::string(NOOK_REPLAYS_DIR) + "/mouse-first-level.nookreplay";
    for (const char* way : {"--headless", "--simulate"}) {
        const Outcome replayed =
            Nook("replay " + file + " " + way + " --until 600 --data-dir " + (_dir / way).string());
        ASSERT_EQ(replayed.exitCode, 0) << way << "\n" << replayed.output;
    }
    const auto drawn = Bytes(_dir / "--headless" / "save.bin");
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(drawn, Bytes(_dir / "--simulate" / "save.bin"));
}

// The step a replay's output says it parted from its recording at.
std::optional<long> PartingStep(const std::string& output) {
    std::smatch match;
    if (!std::regex_search(output, match, std::regex("parts from the recording at step (\\d+)")))
        return std::nullopt;
    return std::stol(match[1]);
}

// The game as installed, with its own copy of the content to change: it reads the content
// beside its binary. The binary is linked, not copied, where the file system allows.
fs::path InstallWithContent(const fs::path& root) {
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share" / "nook");
    std::error_code error;
    fs::create_hard_link(NOOK_BINARY, root / "bin" / "nook", error);
    if (error) fs::copy_file(NOOK_BINARY, root / "bin" / "nook");
    fs::copy(NOOK_CONTENT_DIR, root / "share" / "nook" / "content", fs::copy_options::recursive);
    return root / "bin" / "nook";
}

// The magic, then the header chunk: its payload's length, its checksum and the payload.
std::size_t HeaderEnd(const std::vector<char>& file) {
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<unsigned char>(file[8 + i]);
    return 16 + length;
}

// A replay on changed content, forced, says the first step where it parts from the recording:
// up to that step it plays as recorded, and there the state is truly another.
TEST_F(Replay, ForcedReplayOnChangedContentReportsTheFirstStepWhereItParts) {
    const fs::path changed = InstallWithContent(_dir / "install");
    const fs::path level = _dir / "install/share/nook/content/levels/level_01.json";
    std::ifstream in(level);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string reward = "\"reward\": 50";
    const std::size_t at = text.find(reward);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, reward.size(), "\"reward\": 70");
    std::ofstream(level) << text;

    const std::string file = std::string(NOOK_REPLAYS_DIR) + "/autoplay-one-level.nookreplay";
    const Outcome refused = RunBinary(changed.string(), "replay " + file + " --simulate");
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("recorded with other content"), std::string::npos)
        << refused.output;

    const Outcome forced = RunBinary(changed.string(), "replay " + file + " --simulate --force");
    EXPECT_EQ(forced.exitCode, 3) << forced.output;
    const std::optional<long> step = PartingStep(forced.output);
    ASSERT_TRUE(step) << forced.output;
    EXPECT_GT(*step, 60) << "the level plays as before until its reward is paid";
    const std::string until = " --simulate --until " + std::to_string(*step) + " --data-dir ";
    const Outcome before = RunBinary(
        changed.string(), "replay " + file + " --force" + until + (_dir / "changed").string());
    EXPECT_EQ(before.exitCode, 0) << before.output;
    ASSERT_EQ(Nook("replay " + file + until + (_dir / "recorded").string()).exitCode, 0);
    EXPECT_NE(Bytes(_dir / "changed" / "save.bin"), Bytes(_dir / "recorded" / "save.bin"));
}

// The inputs of a session from no save, played from another session's starting save (its
// header spliced in): the replay is not refused, and says it parts at once.
TEST_F(Replay, ReplayFromAnotherStartingSaveReportsWhereItParts) {
    const std::string play =
        "play --autoplay --simulate --levels 1 --data-dir " + (_dir / "d").string();
    ASSERT_EQ(Nook(play).exitCode, 0);
    const auto fresh = Bytes(_dir / "d" / "last-session.nookreplay");
    ASSERT_EQ(Nook(play).exitCode, 0);
    const auto later = Bytes(_dir / "d" / "last-session.nookreplay");
    ASSERT_GT(fresh.size(), 16u);
    ASSERT_GT(later.size(), 16u);
    std::vector<char> spliced(later.begin(), later.begin() + static_cast<long>(HeaderEnd(later)));
    spliced.insert(spliced.end(), fresh.begin() + static_cast<long>(HeaderEnd(fresh)), fresh.end());
    const fs::path file = _dir / "spliced.nookreplay";
    Write(file, spliced);

    const Outcome replayed = Nook("replay " + file.string() + " --simulate");
    EXPECT_EQ(replayed.exitCode, 3) << replayed.output;
    const std::optional<long> step = PartingStep(replayed.output);
    ASSERT_TRUE(step) << replayed.output;
    EXPECT_LE(*step, 60) << "the first digest already differs";
    EXPECT_EQ(
        Nook("replay " + file.string() + " --simulate --until " + std::to_string(*step)).exitCode,
        0);
}

// A replay file that is not whole or not one: a clear message and exit 2, never a crash.
TEST_F(Replay, DamagedFilesAreRefusedWithExitTwo) {
    const std::vector<char> good = Bytes(fs::path(NOOK_REPLAYS_DIR) / "meta-house-tour.nookreplay");
    ASSERT_GT(good.size(), 64u);
    struct Case {
        const char* name;
        std::vector<char> bytes;
        const char* message;
    };
    std::vector<char> flipped = good;
    flipped[good.size() - 5] ^= 0x40;
    std::vector<char> headerFlipped = good;
    headerFlipped[20] ^= 0x01;
    std::vector<char> hugeChunk = good;
    hugeChunk[11] = '\x7f';
    const std::vector<Case> cases{
        {"empty", {}, "not a replay file"},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a replay file"},
        {"magic only", {good.begin(), good.begin() + 8}, "ends inside its header"},
        {"header cut", {good.begin(), good.begin() + 20}, "ends inside its header"},
        {"header damaged", headerFlipped, "fails its checksum"},
        {"record damaged", flipped, "fails its checksum"},
        {"chunk length absurd", hugeChunk, "claims"},
    };
    for (const Case& damaged : cases) {
        const fs::path file = _dir / "damaged.nookreplay";
        Write(file, damaged.bytes);
        const Outcome replayed = Nook("replay " + file.string() + " --simulate");
        EXPECT_EQ(replayed.exitCode, 2) << damaged.name << "\n" << replayed.output;
        EXPECT_NE(replayed.output.find(damaged.message), std::string::npos) << damaged.name << "\n"
                                                                            << replayed.output;
    }
    const Outcome missing = Nook("replay " + (_dir / "none.nookreplay").string());
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
}

// A session killed mid-chunk keeps every chunk before it; the replay plays those and says so.
TEST_F(Replay, CutShortRecordingPlaysWhatWasKept) {
    std::vector<char> bytes = Bytes(fs::path(NOOK_REPLAYS_DIR) / "meta-house-tour.nookreplay");
    bytes.resize(bytes.size() - 3);
    const fs::path file = _dir / "cut.nookreplay";
    Write(file, bytes);
    const Outcome replayed = Nook("replay " + file.string() + " --simulate");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("ends early"), std::string::npos) << replayed.output;
}

// The default: every session is recorded in the data directory, the one before kept.
TEST_F(Replay, EachSessionIsRecordedAndThePreviousOneKept) {
    const std::string play = "play --autoplay --simulate --levels 1 --data-dir " + _dir.string();
    ASSERT_EQ(Nook(play).exitCode, 0);
    const auto first = Bytes(_dir / "last-session.nookreplay");
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(Nook(play).exitCode, 0);
    EXPECT_EQ(Bytes(_dir / "previous-session.nookreplay"), first);
    const Outcome replayed =
        Nook("replay " + (_dir / "last-session.nookreplay").string() + " --simulate");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
}

// "Record this session" off in the settings leaves its marker in the data directory: the next
// session records nothing there, and an asked-for recording is still made.
TEST_F(Replay, NoSessionIsRecordedWhileRecordingIsSwitchedOff) {
    Write(_dir / "record-sessions-off", {});
    const std::string play = "play --autoplay --simulate --levels 1 --data-dir " + _dir.string();
    ASSERT_EQ(Nook(play).exitCode, 0);
    EXPECT_FALSE(fs::exists(_dir / "last-session.nookreplay"));
    ASSERT_EQ(Nook(play + " --record " + (_dir / "asked.nookreplay").string()).exitCode, 0);
    EXPECT_FALSE(Bytes(_dir / "asked.nookreplay").empty());
}

}  // namespace
