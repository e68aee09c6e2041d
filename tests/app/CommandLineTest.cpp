#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct NookRun {
    int exitCode{-1};
    std::string output;
};

// Runs the game binary through the shell and collects stdout; the arguments are our own
// temporary paths, which hold no spaces or shell characters.
NookRun RunNook(const std::string& arguments, const std::string& prefix = "") {
    const std::string command = prefix + NOOK_BINARY + " " + arguments + " 2>/dev/null";
    NookRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class CommandLine : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test runs on one machine (two builds, say) apart.
        _dir = fs::temp_directory_path() /
               ("nook_cli_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
};

std::vector<unsigned char> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(CommandLine, SaveResetWritesTheNewSaveRecord) {
    const std::vector<unsigned char> newSave = {
        0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x08, 0x4D, 0x6F, 0x64, 0x65, 0x72, 0x6E,
        0x30, 0x31, 0x08, 0x4D, 0x6F, 0x64, 0x65, 0x72, 0x6E, 0x30, 0x32, 0x07, 0x4E,
        0x6F, 0x72, 0x73, 0x65, 0x30, 0x31, 0x00, 0x00, 0x00, 0x00};
    const fs::path data = _dir / "data";
    EXPECT_EQ(RunNook("save reset --data-dir " + data.string()).exitCode, 0);
    EXPECT_EQ(ReadFile(data / "save.bin"), newSave);

    const NookRun show = RunNook("save show --data-dir " + data.string());
    EXPECT_EQ(show.exitCode, 0);
    EXPECT_NE(show.output.find("UnlockedDesigns: Modern01, Modern02, Norse01"), std::string::npos)
        << show.output;
}

TEST_F(CommandLine, SaveShowLeavesADamagedSaveAlone) {
    std::ofstream(_dir / "save.bin", std::ios::binary) << std::string("\x02\x00\x00\x00", 4);
    EXPECT_EQ(RunNook("save show --data-dir " + _dir.string()).exitCode, 2);
    EXPECT_EQ(fs::file_size(_dir / "save.bin"), 4u);
    EXPECT_EQ(RunNook("save show --data-dir " + (_dir / "none").string()).exitCode, 1);
}

TEST_F(CommandLine, CheckPassesTheShippedContentAndListsEveryProblemOfABrokenCopy) {
    const NookRun good = RunNook("check " + std::string(NOOK_CONTENT_DIR));
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("content ok"), std::string::npos) << good.output;

    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    std::ofstream(copy / "level_list.json") << "{ not json";
    std::vector<fs::path> items;
    for (const auto& entry : fs::directory_iterator(copy / "items")) items.push_back(entry.path());
    ASSERT_FALSE(items.empty());
    std::ofstream(items.front()) << "[]";

    const NookRun bad = RunNook("check " + copy.string());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("level_list.json: "), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("items/" + items.front().filename().string() + ": "),
              std::string::npos)
        << bad.output;
}

// Faults that once aborted the checker or passed it and broke the game come out as lines.
TEST_F(CommandLine, CheckListsOverflowingNumbersAndHugeRoomsInsteadOfAborting) {
    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    std::ofstream(copy / "levels/level_01.json")
        << R"({"levelName": "First Corner", "reward": 1e400, "roomData": "room_tiny",
               "dataSetOne": "first_corner"})";
    std::ofstream(copy / "rooms/room_small.json")
        << R"({"roomPrefab": "room_small", "cellSize": 0.5, "roomSize": [1000, 1000, 1000]})";

    const NookRun run = RunNook("check " + copy.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("levels/level_01.json: /reward: number overflow parsing '1e400'\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("rooms/room_small.json: /roomSize: every size must be at most 16"),
              std::string::npos)
        << run.output;
}

// Without a display the game plays itself: three levels through the whole flow, with the
// wins in the save and in the analytics file, and a picture of each phase.
TEST_F(CommandLine, PlayWithoutADisplayWinsThreeLevelsAndSaysWhereThePicturesAre) {
    const NookRun run =
        RunNook("play --data-dir " + _dir.string(), "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(run.exitCode, 0);
    const fs::path shots = _dir / "screenshots";
    EXPECT_NE(run.output.find("won 3 levels; screenshots in " + shots.string()), std::string::npos)
        << run.output;
    for (const char* name : {"level01-1-town.png", "level02-4-win.png", "level03-2-design.png"})
        EXPECT_TRUE(fs::exists(shots / name)) << name;

    const NookRun save = RunNook("save show --data-dir " + _dir.string());
    EXPECT_NE(save.output.find("CurrentLevelIndex: 4"), std::string::npos) << save.output;
    EXPECT_NE(save.output.find("TutorialCompleted: true"), std::string::npos) << save.output;
    std::ifstream analytics(_dir / "analytics.jsonl");
    int wins = 0;
    for (std::string line; std::getline(analytics, line);)
        wins += line.find(R"("event":"level_finish")") != std::string::npos &&
                line.find(R"("result":"win")") != std::string::npos;
    EXPECT_EQ(wins, 3);
}

// The meta tour visits the house from the town view before the level, with a picture of each
// stop.
TEST_F(CommandLine, MetaTourVisitsTheHouseAndThenWinsTheLevel) {
    const fs::path shots = _dir / "shots";
    const NookRun run = RunNook("play --headless --autoplay --meta-tour --levels 1 --data-dir " +
                                _dir.string() + " --screenshot-dir " + shots.string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("autoplay won 1 levels"), std::string::npos) << run.output;
    for (const char* name : {"level01-meta-1-house.png", "level01-meta-2-upgraded.png",
                             "level01-meta-3-added.png", "level01-4-win.png"})
        EXPECT_TRUE(fs::exists(shots / name)) << name;
}

// A debug run plays the level it names every time, without the town.
TEST_F(CommandLine, AutoplayedDebugLevelCompletesAndLeavesAScreenshot) {
    const fs::path shot = _dir / "room.png";
    const NookRun run = RunNook("play --debug-level level_01 --headless --autoplay --levels 2 "
                                "--data-dir " +
                                _dir.string() + " --screenshot " + shot.string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("autoplay won 2 levels"), std::string::npos) << run.output;
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 1000u);

    EXPECT_EQ(
        RunNook("play --debug-level no_such_level --headless --data-dir " + _dir.string()).exitCode,
        2);
}

}  // namespace
