#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

// Result of one run; the exit code stays -1 when the command could not be started or did not exit
// normally.
struct NookRun {
    int exitCode{-1};
    std::string output;
};

// Output is read to its end before pclose, so a command that prints more than the pipe holds
// cannot block while pclose waits for it. fgets hands over at most 511 characters at a time, and
// longer lines are joined by the appending.
NookRun Run(const std::string& command) {
    NookRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
    const int status = pclose(pipe);
    // The wait status packs more than the exit code, so it is unpacked; a command ended by a
    // signal gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the game binary through the shell and collects stdout; the arguments are our own
// temporary paths, which hold no spaces or shell characters.
NookRun RunNook(const std::string& arguments, const std::string& prefix = "") {
    // The prefix goes in front of the binary so that env or timeout can start it, and so needs its
    // own trailing space.
    return Run(prefix + NOOK_BINARY + " " + arguments + " 2>/dev/null");
}

// A shell prefix that ends a run using more than about 4 GB, so that a reader gone wrong fails
// its test rather than exhaust the machine. The address sanitizer reserves far more address
// space than that, so a sanitized build is held by its resident memory instead.
std::string MemoryCap() {
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kSanitized = true;
#elif defined(__has_feature)
    constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
    constexpr bool kSanitized = false;
#endif
    return kSanitized ? "ASAN_OPTIONS=\"$ASAN_OPTIONS:hard_rss_limit_mb=4000\" "
                      : "ulimit -v 4000000; ";
}

// The same, with stderr collected after stdout.
NookRun RunNookWithErrors(const std::string& arguments, const std::string& prefix = "") {
    return Run(prefix + NOOK_BINARY + " " + arguments + " 2>&1");
}

class CommandLine : public testing::Test {
protected:
    void SetUp() override { _dir = ScratchDirectory("nook_cli_"); }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
};

// A missing file reads as empty, so a comparison with expected bytes then fails instead of
// throwing.
std::vector<unsigned char> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(CommandLine, SaveResetWritesTheNewSaveRecord) {
    // The record is compared byte for byte, so any change to the layout or to the starting values
    // shows up here.
    const std::vector<unsigned char> newSave = {
        0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x08, 0x4D, 0x6F, 0x64, 0x65, 0x72, 0x6E,
        0x30, 0x31, 0x08, 0x4D, 0x6F, 0x64, 0x65, 0x72, 0x6E, 0x30, 0x32, 0x07, 0x4E,
        0x6F, 0x72, 0x73, 0x65, 0x30, 0x31, 0x00, 0x00, 0x00, 0x00};
    const fs::path data = _dir / "data";
    // The data directory does not exist yet; the reset has to create it.
    EXPECT_EQ(RunNook("save reset --data-dir " + data.string()).exitCode, 0);
    EXPECT_EQ(ReadFile(data / "save.bin"), newSave);

    const NookRun show = RunNook("save show --data-dir " + data.string());
    EXPECT_EQ(show.exitCode, 0);
    EXPECT_NE(show.output.find("UnlockedDesigns: Modern01, Modern02, Norse01"), std::string::npos)
        << show.output;
}

TEST_F(CommandLine, SaveShowLeavesADamagedSaveAlone) {
    // The length is passed because the literal holds zero bytes, at which a plain C string would
    // end. The unnamed stream closes at the end of the statement, so the file is complete before
    // the game runs.
    std::ofstream(_dir / "save.bin", std::ios::binary) << std::string("\x02\x00\x00\x00", 4);
    EXPECT_EQ(RunNook("save show --data-dir " + _dir.string()).exitCode, 2);
    EXPECT_EQ(fs::file_size(_dir / "save.bin"), 4u);
    // A save that cannot be read gives 2, but a directory without a save gives 1, so a caller can
    // tell the two apart.
    EXPECT_EQ(RunNook("save show --data-dir " + (_dir / "none").string()).exitCode, 1);
}

TEST_F(CommandLine, SaveShowNeverWaitsOnAFifoAndMentionsAKeptBadSave) {
    const fs::path fifo = _dir / "save.bin";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A blocking open would wait for a writer for ever; timeout ends such a run with 124.
    const NookRun show = RunNookWithErrors("save show --data-dir " + _dir.string(), "timeout 10 ");
    EXPECT_EQ(show.exitCode, 2) << show.output;
    EXPECT_NE(show.output.find("not a regular file"), std::string::npos) << show.output;

    fs::remove(fifo);
    EXPECT_EQ(RunNook("save reset --data-dir " + _dir.string()).exitCode, 0);
    std::ofstream(_dir / "save.bin.bad") << "the player's old progress";
    const NookRun noted = RunNookWithErrors("save show --data-dir " + _dir.string());
    EXPECT_EQ(noted.exitCode, 0) << noted.output;
    EXPECT_NE(noted.output.find("KeptSave: " + (_dir / "save.bin.bad").string()), std::string::npos)
        << noted.output;
}

// Every save the game could not use is listed with what it holds, the first kept first.
TEST_F(CommandLine, SaveShowListsEveryKeptSaveWithItsLevelAndCoins) {
    const auto damagedRecord = [](std::uint8_t level, std::uint8_t coins) {
        std::string record("\x02\x00\x00\x00\x01\x01\x00", 7);  // version 2
        record += std::string{static_cast<char>(level), 0, 0, 0, static_cast<char>(coins), 0, 0, 0};
        return record;
    };
    std::ofstream(_dir / "save.bin", std::ios::binary) << damagedRecord(30, 200);
    EXPECT_EQ(RunNook("play --headless --frames 1 --data-dir " + _dir.string()).exitCode, 0);
    std::ofstream(_dir / "save.bin", std::ios::binary) << damagedRecord(5, 7);
    EXPECT_EQ(RunNook("play --headless --frames 1 --data-dir " + _dir.string()).exitCode, 0);
    std::ofstream(_dir / "save.bin", std::ios::binary) << "\x01";
    EXPECT_EQ(RunNook("save reset --data-dir " + _dir.string()).exitCode, 0);

    const NookRun show = RunNook("save show --data-dir " + _dir.string());
    EXPECT_EQ(show.exitCode, 0);
    const std::string listed =
        "KeptSave: " + (_dir / "save.bin.bad").string() +
        " (level 30, 200 coins)\nKeptSave: " + (_dir / "save.bin.bad.2").string() +
        " (level 5, 7 coins)\nKeptSave: " + (_dir / "save.bin.bad.3").string() +
        " (cannot be decoded)\n";
    EXPECT_NE(show.output.find(listed), std::string::npos) << show.output;
}

// One game per data folder: a second one, or a reset meanwhile, is refused and says why.
TEST_F(CommandLine, ASecondGameOnTheSameDataFolderIsRefused) {
    const std::string data = " --data-dir " + _dir.string();
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(NOOK_BINARY, NOOK_BINARY, "play", "--headless", "--frames", "100000", "--data-dir",
              _dir.c_str(), nullptr);
        _exit(127);
    }
    // Until the first game holds the folder's lock.
    bool held = false;
    for (int i = 0; i < 1000 && !held; ++i) {
        const int lock = open((_dir / "nook.lock").c_str(), O_RDWR | O_CLOEXEC);
        held = lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) != 0;
        if (lock >= 0) close(lock);
        if (!held) usleep(10000);
    }
    const NookRun second = RunNookWithErrors("play --headless --frames 1" + data);
    const NookRun reset = RunNookWithErrors("save reset" + data);
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    ASSERT_TRUE(held) << "the first game never took the lock";
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.output, "Nook is already running with this data folder\n");
    EXPECT_EQ(reset.exitCode, 1);
    EXPECT_EQ(reset.output, "Nook is already running with this data folder\n");
    EXPECT_EQ(RunNook("play --headless --frames 1" + data).exitCode, 0) << "free again";
}

// A volume with no room left (here: a file size limit of 0) refuses the game at the start
// rather than let it lose every save of the session.
TEST_F(CommandLine, PlayRefusesADataFolderThatCannotTakeASave) {
    const NookRun play =
        RunNookWithErrors("play --headless --autoplay --levels 1 --data-dir " + _dir.string(),
                          "trap '' XFSZ; ulimit -f 0; ");
    EXPECT_EQ(play.exitCode, 1) << play.output;
    EXPECT_NE(play.output.find("cannot use the data directory"), std::string::npos) << play.output;
}

// The settings beside the content are read like any content file: a FIFO does not hang the
// game or the check, and a device is no settings file.
TEST_F(CommandLine, SettingsThatAreNoRegularFileAreRefusedWithoutHanging) {
    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    // A short list keeps the proofs quick, so the timeout can only be a hang on the settings.
    std::ofstream(copy / "level_list.json")
        << R"({"levels": ["level_01", "level_02", "level_03"]})";
    const fs::path settings = copy / "settings.json";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a fifo", [&] { ASSERT_EQ(mkfifo(settings.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", settings); }},
        {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", settings); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(settings);
        c.make();
        // timeout ends a run that hangs with 124; the memory limit one that reads for ever.
        const NookRun check =
            RunNookWithErrors("check " + copy.string(), MemoryCap() + "timeout 20 ");
        EXPECT_EQ(check.exitCode, 2) << check.output;
        EXPECT_NE(check.output.find("settings.json: /: file not found"), std::string::npos)
            << check.output;
    }
}

// A content file is refused by its size before anything is read: a sparse 100 GB level.
TEST_F(CommandLine, CheckRefusesAContentFileTooLargeToRead) {
    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    const fs::path level = *fs::directory_iterator(copy / "levels");
    ASSERT_EQ(truncate(level.c_str(), off_t{100} << 30), 0);
    const NookRun check = RunNookWithErrors("check " + copy.string(), MemoryCap());
    EXPECT_EQ(check.exitCode, 2) << check.output;
    EXPECT_NE(check.output.find("levels/" + level.filename().string() +
                                ": /: the file is larger than the 64 MiB a content file may hold"),
              std::string::npos)
        << check.output;
}

TEST_F(CommandLine, PlayRefusesADataDirectoryThatCannotHoldASave) {
    std::ofstream(_dir / "file") << "not a directory";
    struct Case {
        const char* name;
        std::string dir;
    };
    // Each path fails for a different reason: 300 characters exceed the 255 bytes that common
    // Linux file systems allow for a name, and the quoted pair reaches the game as an empty
    // argument, where a bare gap would leave the option without a value.
    std::vector<Case> cases = {
        {"a regular file", (_dir / "file").string()},
        {"a path under a file", (_dir / "file" / "data").string()},
        {"a name too long", (_dir / std::string(300, 'n')).string()},
        {"the empty string", "''"},
    };
    // A file system nobody may create files in, even root.
    if (fs::is_directory("/sys")) cases.push_back({"a read-only directory", "/sys"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One frame is enough: should the directory be accepted by mistake, the run ends quickly
        // instead of playing on.
        const NookRun play = RunNookWithErrors("play --headless --frames 1 --data-dir " + c.dir);
        EXPECT_EQ(play.exitCode, 1) << play.output;
        EXPECT_NE(play.output.find("cannot use the data directory"), std::string::npos)
            << play.output;
    }
    EXPECT_EQ(ReadFile(_dir / "file").size(), std::string("not a directory").size());
}

TEST_F(CommandLine, LevelsOutOfRangeAreRefusedWithTheRange) {
    for (const char* levels : {"-1", "0"}) {
        SCOPED_TRACE(levels);
        const NookRun play = RunNookWithErrors(std::string("play --headless --levels ") + levels +
                                               " --data-dir " + _dir.string());
        EXPECT_NE(play.exitCode, 0);
        EXPECT_NE(play.output.find("not in range 1 to 2147483647"), std::string::npos)
            << play.output;
        EXPECT_LT(play.output.size(), 200u) << "a short message";
    }
}

TEST_F(CommandLine, CheckPassesTheShippedContentAndListsEveryProblemOfABrokenCopy) {
    const NookRun good = RunNook("check " + std::string(NOOK_CONTENT_DIR));
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("content ok"), std::string::npos) << good.output;

    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    std::ofstream(copy / "level_list.json") << "{ not json";
    std::vector<fs::path> items;
    // The order of a directory listing is unspecified, so the item that gets broken may differ
    // between machines; the expected message is built from its name.
    for (const auto& entry : fs::directory_iterator(copy / "items")) items.push_back(entry.path());
    ASSERT_FALSE(items.empty());
    // An array is valid JSON, unlike the list file above, so this fault is in the content's shape
    // and not in its syntax.
    std::ofstream(items.front()) << "[]";

    const NookRun bad = RunNook("check " + copy.string());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("level_list.json: "), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("items/" + items.front().filename().string() + ": "),
              std::string::npos)
        << bad.output;
}

// A level whose items' cells add up to the room's but whose shapes cannot all fit fails the
// check, naming the level and the items that cannot be placed together.
TEST_F(CommandLine, CheckFailsALevelThatCannotBeFinished) {
    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    fs::copy(NOOK_TEST_DATA_DIR "/unsolvable_level", copy,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(copy / "README.md");
    // The new level is checked in a list with two shipped ones, so the message can be shown to
    // name the bad level and leave level_01 out.
    std::ofstream(copy / "level_list.json")
        << R"({"levels": ["level_01", "level_02", "test_unsolvable"]})";

    const NookRun bad = RunNook("check " + copy.string());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("levels/test_unsolvable.json: /dataSetOne: the level cannot be "
                              "finished: Square Table and Square Table cannot all be placed in "
                              "test_square"),
              std::string::npos)
        << bad.output;
    EXPECT_EQ(bad.output.find("level_01"), std::string::npos) << bad.output;

    const NookRun report = RunNook("check --report " + copy.string());
    EXPECT_EQ(report.exitCode, 2);
    EXPECT_NE(report.output.find("test_unsolvable"), std::string::npos) << report.output;
    EXPECT_NE(report.output.find("unsolvable"), std::string::npos) << report.output;
}

// Levels whose solutions cannot look like a room fail the check, naming the item and the room:
// a wall piece every solution hangs in the floor row, and a piece that can stand with its top
// above the walls.
TEST_F(CommandLine, CheckFailsLevelsWhoseSolutionsCannotLookLikeARoom) {
    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    fs::copy(NOOK_TEST_DATA_DIR "/untidy_levels", copy,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(copy / "README.md");
    std::ofstream(copy / "level_list.json")
        << R"({"levels": ["level_01", "test_low_panorama", "test_tall_on_ledge"]})";

    const NookRun bad = RunNook("check " + copy.string());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("levels/test_low_panorama.json: /dataSetOne: Panorama can only hang "
                              "at floor height in room_tiny: every way to finish the level puts "
                              "its lowest cell in the floor row"),
              std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("levels/test_tall_on_ledge.json: /dataSetOne: Bookshelf can stand "
                              "with 1 row of it above the walls of room_wide (dropped on cell "
                              "(0, 1, 0), where the room cuts it off)"),
              std::string::npos)
        << bad.output;
    EXPECT_EQ(bad.output.find("level_01"), std::string::npos) << bad.output;
}

// Levels of the list that fail to load are reported each in its own file, and every other level
// is still proven: the two that cannot be finished are named too, six problems in all.
TEST_F(CommandLine, CheckReportsEveryLevelsProblemsWhenSomeFailToLoad) {
    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    fs::copy(NOOK_TEST_DATA_DIR "/broken_levels", copy,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(copy / "README.md");
    std::ofstream(copy / "level_list.json")
        << R"({"levels": ["level_01", "test_misspelt", "test_crates_a", "level_02", "test_roomless",
                          "test_misplaced", "test_crates_b", "test_missing", "level_03"]})";

    const NookRun run = RunNookWithErrors("check " + copy.string());
    EXPECT_EQ(run.exitCode, 2);
    for (const char* line :
         {"levels/test_misspelt.json: /rewrad: unknown field; did you mean \"reward\"?\n",
          "levels/test_roomless.json: /roomData: unknown room \"no_such_room\"",
          "levelsets/test_misplaced.json: /localPositionsOnStorage: 0 positions for 1 item",
          "level_list.json: /levels/7: unknown level \"test_missing\"",
          "levels/test_crates_a.json: /dataSetOne: the level cannot be finished: Crate and Crate "
          "cannot all be placed in test_closet\n",
          "levels/test_crates_b.json: /dataSetOne: the level cannot be finished",
          "6 problems in "}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_EQ(run.output.find("level_01"), std::string::npos) << run.output;
}

// Writes the level list in the given order. Only the ids go out; the numbers are there for
// sorting. Two entries a and b give {"levels": ["a", "b"]}.
std::string ListOf(const std::vector<std::pair<double, std::string>>& levels) {
    std::string list = R"({"levels": [)";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        list += (i > 0 ? ", \"" : "\"") + levels[i].second + "\"";
    }
    return list + "]}";
}

// The shipped list's level ids in its order.
std::vector<std::string> ShippedList() {
    std::ifstream in(fs::path(NOOK_CONTENT_DIR) / "level_list.json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> ids;
    const std::regex id(R"re("([a-z0-9_]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator();
         ++it) {
        if ((*it)[1] != "levels") ids.push_back((*it)[1]);
    }
    return ids;
}

// From 20 levels on the list is held to its rules, each error naming the level, its position and
// the rule. The shipped list's first 20 levels reordered: the surface lesson moved to the sixth
// place has too few decisions that matter for it, and the turn lesson moved to the 17th is a
// cliff it falls from unless it is a breather, which then comes too soon after the breather at
// 12 (the 13th level). One level fewer is too short for the rules.
TEST_F(CommandLine, CheckHoldsALongListToItsRules) {
    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    const std::vector<std::string> shipped = ShippedList();
    ASSERT_GE(shipped.size(), 20U);
    const auto at = [&](int position) { return shipped[static_cast<std::size_t>(position - 1)]; };
    std::vector<std::pair<double, std::string>> levels;
    for (const int position :
         {1, 2, 4, 6, 7, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 3, 18, 19, 20}) {
        levels.emplace_back(0.0, at(position));
    }
    std::ofstream(copy / "level_list.json") << ListOf(levels);

    const NookRun list = RunNook("check " + copy.string());
    EXPECT_EQ(list.exitCode, 2);
    EXPECT_NE(list.output.find("level_list.json: /levels/5: decisions rule: " + at(5) +
                               " at position 6 has "),
              std::string::npos)
        << list.output;
    EXPECT_NE(list.output.find("level_list.json: /levels/16: rising rule: " + at(3) +
                               " at position 17 has difficulty 0.00, below the "),
              std::string::npos)
        << list.output;

    const fs::path file = copy / "levels" / (at(3) + ".json");
    std::string level;
    {
        std::ifstream in(file);
        level.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    level.insert(level.find('{') + 1, R"("breather": true, )");
    std::ofstream(file) << level;
    const NookRun breather = RunNook("check " + copy.string());
    EXPECT_EQ(breather.exitCode, 2);
    EXPECT_EQ(breather.output.find("rising rule: " + at(3)), std::string::npos) << breather.output;
    EXPECT_NE(breather.output.find("level_list.json: /levels/16: breathers rule: " + at(3) +
                                   " at position 17 is a breather only 5 levels after " + at(13)),
              std::string::npos)
        << breather.output;

    levels.pop_back();
    std::ofstream(copy / "level_list.json") << ListOf(levels);
    const NookRun shortList = RunNook("check " + copy.string());
    EXPECT_EQ(shortList.exitCode, 0) << shortList.output;
}

TEST_F(CommandLine, CheckReportGradesEveryShippedLevel) {
    const NookRun report = RunNook("check --report " + std::string(NOOK_CONTENT_DIR));
    EXPECT_EQ(report.exitCode, 0) << report.output;
    for (const char* column : {"level", "room", "items", "filled", "solutions", "dead-end", "drops",
                               "stuck", "decisions", "doom", "log10-sol", "needs", "difficulty",
                               "trend: rank correlation", "economy: without ads"}) {
        EXPECT_NE(report.output.find(column), std::string::npos) << column;
    }
    EXPECT_NE(report.output.find("level_01 "), std::string::npos) << report.output;
    EXPECT_NE(report.output.find("content ok"), std::string::npos) << report.output;
}

// The generator writes the same files for the same seed, and the level it writes is proven by
// `nook check` and measured there inside the band it was asked for.
TEST_F(CommandLine, GeneratedLevelsRepeatWithTheSeedAndMeasureInTheirBandWhenChecked) {
    const std::string arguments =
        "levels generate --room room_small --theme bedroom --id level_t1 --seed 1 "
        "--decisions 1 --items 3-9 --attempts 10 --out ";
    const NookRun first = RunNook(arguments + (_dir / "first").string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("level_t1 "), std::string::npos) << first.output;
    const NookRun second = RunNook(arguments + (_dir / "second").string());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(first.output, second.output);
    for (const char* file : {"levels/level_t1.json", "levelsets/level_t1.json"}) {
        const auto written = ReadFile(_dir / "first" / file);
        EXPECT_FALSE(written.empty()) << file;
        EXPECT_EQ(written, ReadFile(_dir / "second" / file)) << file;
    }

    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    fs::copy(_dir / "first", copy,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(copy / "level_list.json")
        << R"({"levels": ["level_01", "level_02", "level_t1"]})";
    const NookRun check = RunNook("check --report " + copy.string());
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // The row's decisions column, the eleventh.
    std::istringstream rows(check.output);
    std::string line;
    bool found = false;
    while (std::getline(rows, line)) {
        if (line.rfind("level_t1 ", 0) != 0) continue;
        found = true;
        std::istringstream fields(line);
        std::vector<std::string> columns{std::istream_iterator<std::string>(fields),
                                         std::istream_iterator<std::string>()};
        ASSERT_GT(columns.size(), 10u) << line;
        EXPECT_NE(first.output.find("decisions " + columns[10]), std::string::npos) << line << "\n"
                                                                                    << first.output;
        EXPECT_GE(std::stod(columns[10]), 1.0) << line;
    }
    EXPECT_TRUE(found) << check.output;

    const NookRun unreachable = RunNook(
        "levels generate --room room_tiny --theme bedroom --id level_t2 --decisions 40 "
        "--attempts 2 --out " +
        (_dir / "none").string());
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_FALSE(fs::exists(_dir / "none" / "levels" / "level_t2.json"));
    const NookRun badTheme = RunNook(
        "levels generate --room room_tiny --theme garage --id x --out " + (_dir / "none").string());
    EXPECT_EQ(badTheme.exitCode, 2);
}

// A copy of the shipped pack whose small room lost the object over its window, and whose first
// level's two items share one storage slot.
TEST_F(CommandLine, CheckRefusesAFreeWindowAndItemsStackedOnTheStorage) {
    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    // The first object left covers (0, 0, 1) and (0, 0, 2), one step below the window; the four
    // cells above them, with 1 and 2 as middle index, are taken by nothing and are the ones the
    // message has to list.
    std::ofstream(copy / "rooms" / "room_small.json")
        << R"({"roomPrefab": "room_small", "cellSize": 0.5, "roomSize": [4, 3, 4],
              "initialInvisibleObjects": [
                {"hasVolume": true, "gridIndexes": [[0, 0, 1], [0, 0, 2]]},
                {"hasVolume": false, "gridIndexes": [[3, 0, 0], [3, 1, 0]]}]})";
    // The slots are 0.2 apart on the first axis and 0.1 on the third, too close for these two
    // items. The message counts from 0, so the second slot is entry 1.
    std::ofstream(copy / "levelsets" / "first_corner.json")
        << R"({"items": [{"itemData": "armchair", "setName": "Modern"},
                         {"itemData": "potted_plant", "setName": "Fern"}],
              "localPositionsOnStorage": [[0.1, 0, 0.1], [0.3, 0, 0.2]]})";

    const NookRun run = RunNook("check " + copy.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("rooms/room_small.json: /initialInvisibleObjects: look "
                              "\"room_small\" draws a window, a door or furniture on the left "
                              "wall over cells (0, 1, 1), (0, 1, 2), (0, 2, 1), (0, 2, 2), which "
                              "no fixed object takes"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("levelsets/first_corner.json: /localPositionsOnStorage/1: item 1 "
                              "\"Potted Plant\" overlaps item 0 \"Armchair\""),
              std::string::npos)
        << run.output;
}

// Faults that once aborted the checker or passed it and broke the game come out as lines.
TEST_F(CommandLine, CheckListsOverflowingNumbersAndHugeRoomsInsteadOfAborting) {
    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    // 1e400 is valid JSON but lies beyond the largest double, about 1.8e308.
    std::ofstream(copy / "levels/level_01.json")
        << R"({"levelName": "First Corner", "reward": 1e400, "roomData": "room_tiny",
               "dataSetOne": "first_corner"})";
    // A room of 1000 cells each way would hold 1,000,000,000 of them, so the size has to be
    // refused before any work is done per cell.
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
    // env -u takes both display variables out of this run alone, so the test behaves the same on a
    // desktop. No level count is given: three is what the game chooses by itself.
    const NookRun run =
        RunNook("play --data-dir " + _dir.string(), "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(run.exitCode, 0);
    const fs::path shots = _dir / "screenshots";
    EXPECT_NE(run.output.find("won 3 levels; screenshots in " + shots.string()), std::string::npos)
        << run.output;
    for (const char* name : {"level01-1-town.png", "level02-4-win.png", "level03-2-design.png"})
        EXPECT_TRUE(fs::exists(shots / name)) << name;

    const NookRun save = RunNook("save show --data-dir " + _dir.string());
    // Levels count from 1, so three wins leave the index at 4.
    EXPECT_NE(save.output.find("CurrentLevelIndex: 4"), std::string::npos) << save.output;
    EXPECT_NE(save.output.find("TutorialCompleted: true"), std::string::npos) << save.output;
    std::ifstream analytics(_dir / "analytics.jsonl");
    int wins = 0;
    for (std::string line; std::getline(analytics, line);)
        wins += line.find(R"("event":"level_finish")") != std::string::npos &&
                line.find(R"("result":"win")") != std::string::npos;
    EXPECT_EQ(wins, 3);
}

// The autoplayer plays through taps alone, keys alone, or a virtual gamepad's buttons alone (SDL
// events through the event pump, so it needs a window), on every screen, and says per level how
// every placement was made and what it pressed in all.
TEST_F(CommandLine, AutoplayWinsByTapsByKeysAndByAGamepadWithoutADrag) {
    const struct {
        const char* input;
        int column;  // of drag, tap, key: a gamepad's buttons count as keys
        const char* run;
    } cases[] = {{"tap", 1, "--simulate"}, {"keys", 2, "--simulate"}, {"pad", 2, "--headless"}};
    const struct {
        const char* name;
        std::regex line;
    } counted[] = {
        {"placements",
         std::regex(R"(level (\d+) placements: (\d+) by drag, (\d+) by tap, (\d+) by key)")},
        {"presses", std::regex(R"(level (\d+) presses: (\d+) drags, (\d+) taps, (\d+) keys)")},
    };
    for (const auto& c : cases) {
        const fs::path data = _dir / c.input;
        const NookRun run = RunNook(std::string("play --autoplay --levels 3 ") + c.run +
                                    " --input " + c.input + " --data-dir " + data.string());
        EXPECT_EQ(run.exitCode, 0) << c.input << "\n" << run.output;
        EXPECT_NE(run.output.find("autoplay won 3 levels"), std::string::npos) << run.output;
        for (const auto& [name, line] : counted) {
            int levels = 0;
            for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line);
                 it != std::sregex_iterator(); ++it) {
                ++levels;
                const std::array<int, 3> counts{std::stoi((*it)[2]), std::stoi((*it)[3]),
                                                std::stoi((*it)[4])};
                for (int column = 0; column < 3; ++column) {
                    if (column == c.column) {
                        EXPECT_GT(counts[static_cast<std::size_t>(column)], 0) << it->str();
                    } else {
                        EXPECT_EQ(counts[static_cast<std::size_t>(column)], 0) << it->str();
                    }
                }
            }
            EXPECT_EQ(levels, 3) << c.input << ", " << name << "\n" << run.output;
        }
    }
    EXPECT_NE(RunNook("play --autoplay --simulate --input mouse").exitCode, 0);
    // Without SDL there is no gamepad: refused before the data folder is made.
    EXPECT_EQ(RunNook("play --autoplay --simulate --input pad --data-dir " +
                      (_dir / "unstarted").string())
                  .exitCode,
              1);
    EXPECT_FALSE(fs::exists(_dir / "unstarted"));
}

// Less motion changes how the game looks, never what is played: the same autoplayed run ends
// with the same save either way, by every input.
TEST_F(CommandLine, ReducedMotionPlaysToTheSameSave) {
    for (const char* input : {"drag", "keys"}) {
        std::vector<std::vector<unsigned char>> saves;
        for (const bool reduced : {false, true}) {
            const fs::path data = _dir / (std::string(input) + (reduced ? "-reduced" : "-full"));
            fs::create_directories(data);
            std::ofstream(data / "comfort.json")
                << (reduced ? R"({"reduceMotion": true})" : R"({"reduceMotion": false})");
            const NookRun run =
                RunNook(std::string("play --autoplay --simulate --levels 2 --input ") + input +
                        " --data-dir " + data.string());
            EXPECT_EQ(run.exitCode, 0) << input << "\n" << run.output;
            saves.push_back(ReadFile(data / "save.bin"));
        }
        EXPECT_FALSE(saves[0].empty()) << input;
        EXPECT_EQ(saves[0], saves[1]) << input;
    }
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

// Width and height from a PNG's header chunk, which always comes first.
std::array<int, 2> PngSize(const fs::path& path) {
    const std::vector<unsigned char> bytes = ReadFile(path);
    // The 8-byte signature, the chunk's 4-byte length and its 4-byte type come to 16, where the
    // width starts; the height follows at 20 and ends at 24. A short or missing file gives 0 by 0
    // and fails the comparison.
    if (bytes.size() < 24) return {0, 0};
    auto bigEndian = [&](std::size_t at) {
        // The most significant byte comes first: 0, 0, 1, 104 gives 256 + 104 = 360.
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    return {bigEndian(16), bigEndian(20)};
}

TEST_F(CommandLine, WindowSizeSetsThePicturesOfEveryPhase) {
    const fs::path shots = _dir / "shots";
    const NookRun run = RunNook(
        "play --headless --autoplay --levels 1 --window-size 360x800 "
        "--data-dir " +
        _dir.string() + " --screenshot-dir " + shots.string());
    EXPECT_EQ(run.exitCode, 0);
    for (const char* name : {"level01-1-town.png", "level01-2-design.png", "level01-3-decorate.png",
                             "level01-4-win.png"})
        EXPECT_EQ(PngSize(shots / name), (std::array<int, 2>{360, 800})) << name;

    // Five of these are malformed, but 10x800 has the right form and must be refused for its size.
    for (const char* bad : {"360", "360x", "x800", "360x800x2", "10x800", "360by800"}) {
        EXPECT_NE(RunNook(std::string("play --headless --frames 1 --window-size ") + bad +
                          " --data-dir " + _dir.string())
                      .exitCode,
                  0)
            << bad;
    }
}

// A debug run plays the level it names every time, without the town.
TEST_F(CommandLine, AutoplayedDebugLevelCompletesAndLeavesAScreenshot) {
    const fs::path shot = _dir / "room.png";
    const NookRun run = RunNook(
        "play --debug-level level_01 --headless --autoplay --levels 2 "
        "--data-dir " +
        _dir.string() + " --screenshot " + shot.string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("autoplay won 2 levels"), std::string::npos) << run.output;
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 1000u);

    // Found while the window opens: said, and nothing drawn.
    const fs::path none = _dir / "none.png";
    const NookRun unknown = RunNookWithErrors(
        "play --debug-level no_such_level --headless "
        "--data-dir " +
        _dir.string() + " --screenshot " + none.string());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("no level \"no_such_level\" in the content"), std::string::npos)
        << unknown.output;
    EXPECT_FALSE(fs::exists(none));
}

// The simulation skips only the drawing: three levels leave the save and the analytics a
// rendered run leaves. Each analytics line carries the wall-clock time it was written at, which
// differs between a run of seconds and one of a tenth of a second; that field alone is left out.
TEST_F(CommandLine, SimulatedPlayLeavesTheSaveAndAnalyticsOfARenderedRun) {
    const fs::path rendered = _dir / "rendered";
    const fs::path simulated = _dir / "simulated";
    const NookRun drawn =
        RunNook("play --headless --autoplay --levels 3 --data-dir " + rendered.string());
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    const NookRun played =
        RunNook("play --autoplay --simulate --levels 3 --data-dir " + simulated.string());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("autoplay won 3 levels"), std::string::npos) << played.output;
    EXPECT_FALSE(fs::exists(simulated / "screenshots"));

    const std::string renderedSave = RunNook("save show --data-dir " + rendered.string()).output;
    EXPECT_NE(renderedSave.find("CurrentLevelIndex: 4"), std::string::npos) << renderedSave;
    EXPECT_EQ(RunNook("save show --data-dir " + simulated.string()).output, renderedSave);

    // The pattern includes the comma before the field, so cutting it out leaves the rest of the
    // line as it was written.
    const std::regex timestamp(R"(,"timestamp":"[0-9T:.Z-]+")");
    const auto withoutTimes = [&](const fs::path& dir) {
        std::vector<std::string> lines = ReadLines(dir / "analytics.jsonl");
        for (std::string& line : lines) {
            // A line without the field would pass through unchanged, so its absence is reported
            // here.
            EXPECT_TRUE(std::regex_search(line, timestamp)) << line;
            line = std::regex_replace(line, timestamp, "");
        }
        return lines;
    };
    const std::vector<std::string> renderedEvents = withoutTimes(rendered);
    // Five events a level is the least expected; without this, two empty files would count as
    // equal.
    EXPECT_GE(renderedEvents.size(), 15u);  // three levels, each with its ad
    EXPECT_EQ(withoutTimes(simulated), renderedEvents);
}

TEST_F(CommandLine, SimulateRefusesWhatItCannotDo) {
    // The level count keeps a wrongly accepted run short; the trailing space separates the case's
    // own arguments.
    const std::string play = "play --levels 1 --data-dir " + _dir.string() + " ";
    struct Case {
        std::string arguments;
        std::string message;
    };
    // Screenshots are refused both as a folder and as a single file. In the last case the options
    // agree with each other, but the folder "no" does not exist, so the file cannot be opened.
    const Case cases[] = {
        {"--autoplay --simulate --screenshot-dir " + (_dir / "shots").string(),
         "--simulate draws nothing, so it cannot write screenshots"},
        {"--autoplay --simulate --screenshot " + (_dir / "last.png").string(),
         "--simulate draws nothing, so it cannot write screenshots"},
        {"--simulate", "--simulate requires --autoplay"},
        {"--headless --autoplay --soak-report " + (_dir / "report").string(),
         "--soak-report requires --simulate"},
        {"--autoplay --simulate --soak-report " + (_dir / "no" / "report").string(),
         "cannot write the soak report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const NookRun run = RunNookWithErrors(play + c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("autoplay won"), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(_dir / "shots"));
    EXPECT_FALSE(fs::exists(_dir / "last.png"));
}

// The soak script's input: a line of whole-number counts for each level won, in order.
TEST_F(CommandLine, SoakReportHasALineOfCountsForEachLevelWon) {
    const fs::path report = _dir / "soak.txt";
    const NookRun run = RunNook("play --autoplay --simulate --levels 12 --data-dir " +
                                (_dir / "data").string() + " --soak-report " + report.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = ReadLines(report);
    ASSERT_EQ(lines.size(), 12u);
    // Handlers, objects, components and memory must be above zero, while routines and tweens may
    // be 0. The whole line has to match, so an extra field fails too.
    const std::regex counts(
        "level=([0-9]+) handlers=[1-9][0-9]* objects=[1-9][0-9]* components=[1-9][0-9]* "
        "routines=[0-9]+ tweens=[0-9]+ rss_kb=[1-9][0-9]*");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, counts)) << lines[i];
        // The first line, index 0, must name level 1, and so on without gaps or repeats.
        EXPECT_EQ(match[1].str(), std::to_string(i + 1));
    }
}

// A shared level plays by itself outside the list: won once, no coins, no level number.
TEST_F(CommandLine, LevelCodeFromALinkIsWonOutsideTheList) {
    const NookRun link = RunNook("levels link " NOOK_CONTENT_DIR "/levels/level_05.json");
    ASSERT_EQ(link.exitCode, 0) << link.output;
    const std::string code = link.output.substr(0, link.output.find('\n'));
    ASSERT_FALSE(code.empty());
    const fs::path data = _dir / "data";
    const NookRun run =
        RunNook("play --headless --autoplay --level-code " + code + " --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay won 1 levels"), std::string::npos) << run.output;
    const NookRun save = RunNook("save show --data-dir " + data.string());
    EXPECT_NE(save.output.find("CurrentLevelIndex: 1\n"), std::string::npos) << save.output;
    EXPECT_NE(save.output.find("Coins: 0\n"), std::string::npos) << save.output;

    // One character changed: refused with the reason, before anything is made.
    std::string damaged = code;
    damaged[code.size() / 2] = damaged[code.size() / 2] == 'A' ? 'B' : 'A';
    const fs::path untouched = _dir / "untouched";
    const NookRun refused = RunNookWithErrors("play --headless --autoplay --level-code " + damaged +
                                              " --data-dir " + untouched.string());
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("cannot play the level code: the level code is damaged"),
              std::string::npos)
        << refused.output;
    EXPECT_TRUE(!fs::exists(untouched) || fs::is_empty(untouched));
}

TEST_F(CommandLine, LevelsLinkRefusesALevelThatCannotBeFinished) {
    const fs::path copy = _dir / "content";
    fs::copy(NOOK_CONTENT_DIR, copy, fs::copy_options::recursive);
    fs::copy(NOOK_TEST_DATA_DIR "/unsolvable_level", copy,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const NookRun run =
        RunNookWithErrors("levels link " + (copy / "levels/test_unsolvable.json").string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("the level cannot be finished: Square Table and Square Table"),
              std::string::npos)
        << run.output;
    const NookRun missing =
        RunNookWithErrors("levels link " + (_dir / "levels/none.json").string());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("did not load"), std::string::npos) << missing.output;
}

// The verdict part of each line `nook edit --script` prints, by script line number.
std::map<int, std::string> Verdicts(const std::string& output) {
    std::map<int, std::string> verdicts;
    std::istringstream lines(output);
    const std::regex edit("([0-9]+) [^:]*: (.*)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, edit)) verdicts[std::stoi(match[1])] = match[2];
    }
    return verdicts;
}

// A level built edit by edit: the verdict after each, undo and redo, the saved folder passing
// the checker, and the saved level won through its code.
TEST_F(CommandLine, EditScriptBuildsALevelThatPassesTheCheckAndIsWon) {
    const fs::path script = _dir / "edits.txt";
    std::ofstream(script) << "room room_tiny\n"       // 1
                             "name Test Bedroom\n"    // 2
                             "add bookshelf\n"        // 3
                             "add bookshelf White\n"  // 4
                             "add bookshelf\n"        // 5
                             "add bookshelf\n"        // 6
                             "add bookshelf\n"        // 7
                             "add bookshelf\n"        // 8
                             "add bookshelf\n"        // 9: a seventh where six fit
                             "undo\n"                 // 10
                             "redo\n"                 // 11
                             "room room_small\n"      // 12
                             "# back to an empty room\n"
                             "remove 0\nremove 0\nremove 0\nremove 0\nremove 0\nremove 0\n"
                             "remove 0\n"               // 20
                             "add bed\n"                // 21
                             "add nightstand\n"         // 22
                             "add desk\n"               // 23
                             "add chair Wooden\n"       // 24
                             "add painting_portrait\n"  // 25
                             "variant 4 Cat\n"          // 26
                             "add wall_shelf\n"         // 27
                             "remove 1\n"               // 28
                             "undo\n"                   // 29
                             "save\n";                  // 30
    const fs::path data = _dir / "data";
    const NookRun run =
        RunNook("edit --data-dir " + data.string() + " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::map<int, std::string> verdict = Verdicts(run.output);
    EXPECT_EQ(verdict.size(), 29u) << run.output;  // all but the comment
    EXPECT_EQ(verdict[1], "not a level yet: the level has no items");
    for (const int line : {3, 8, 21, 27}) {
        EXPECT_EQ(verdict[line].rfind("solvable: log10 solutions ", 0), 0u) << verdict[line];
        EXPECT_NE(verdict[line].find(", band "), std::string::npos) << verdict[line];
    }
    EXPECT_EQ(verdict[9],
              "unsolvable: Bookshelf, Bookshelf, Bookshelf, Bookshelf, Bookshelf, "
              "Bookshelf and Bookshelf cannot all be placed");
    EXPECT_EQ(verdict[10], verdict[8]);
    EXPECT_EQ(verdict[11], verdict[9]);
    EXPECT_EQ(verdict[20], verdict[1]);
    EXPECT_NE(verdict[28], verdict[27]);
    EXPECT_EQ(verdict[29], verdict[27]);
    EXPECT_EQ(verdict[30], verdict[27]);

    const fs::path folder = data / "my-levels";
    EXPECT_TRUE(fs::exists(folder / "levels/my_test_bedroom.json"));
    EXPECT_TRUE(fs::exists(folder / "levelsets/my_test_bedroom.json"));
    const NookRun check = RunNook("check " + folder.string());
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("content ok"), std::string::npos) << check.output;

    const std::size_t code = run.output.find("\ncode ");
    ASSERT_NE(code, std::string::npos) << run.output;
    const std::string levelCode =
        run.output.substr(code + 6, run.output.find('\n', code + 1) - code - 6);
    const NookRun play = RunNook("play --headless --autoplay --level-code " + levelCode +
                                 " --data-dir " + (_dir / "player").string());
    EXPECT_EQ(play.exitCode, 0) << play.output;
    EXPECT_NE(play.output.find("autoplay won 1 levels"), std::string::npos) << play.output;

    // Every edit was kept as it was made: the draft holds the level as saved, and the editor
    // opened again shows it.
    const std::vector<std::string> draft = ReadLines(data / "editor-draft.json");
    EXPECT_NE(std::find(draft.begin(), draft.end(), "    \"levelName\": \"Test Bedroom\","),
              draft.end());
    const fs::path shot = _dir / "editor.png";
    const NookRun shown = RunNook("edit --headless --data-dir " + data.string() +
                                  " --window-size 540x960 --screenshot " + shot.string());
    EXPECT_EQ(shown.exitCode, 0);
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 1000u);
}

TEST_F(CommandLine, EditScriptSaysWhichEditsItRefused) {
    const fs::path script = _dir / "edits.txt";
    std::ofstream(script) << "add nonesuch\nadd bed Velvet\nremove 3\nundo\nroom nowhere\n";
    const NookRun run =
        RunNook("edit --data-dir " + (_dir / "data").string() + " --script " + script.string());
    EXPECT_EQ(run.exitCode, 3);
    std::map<int, std::string> verdict = Verdicts(run.output);
    EXPECT_EQ(verdict[1], "refused: there is no item \"nonesuch\"");
    EXPECT_EQ(verdict[2], "refused: \"Bed\" has no set \"Velvet\"");
    EXPECT_EQ(verdict[3], "refused: there is no item 3 in the level");
    EXPECT_EQ(verdict[4], "refused: nothing to undo");
    EXPECT_EQ(verdict[5], "refused: there is no room \"nowhere\"");

    std::ofstream(script) << "add bed\nfly away\n";
    const NookRun bad = RunNookWithErrors("edit --data-dir " + (_dir / "data").string() +
                                          " --script " + script.string());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find(":2: not an edit: fly away"), std::string::npos) << bad.output;
}

}  // namespace
