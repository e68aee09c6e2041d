/*
 * Checks how a saved game is loaded when the file system misbehaves: opens and reads that fail,
 * paths that are not regular files, oversized files and a kept name already taken. The fixture
 * writes a valid save; the tests then build an application, in some cases swap its file calls for
 * counting, failing ones, and load through PlayerData::Instance(). The first Instance() does the
 * loading, so faults have to be injected after the application exists and before that call. Loads
 * and saves that could block run in a forked child, and the parent then examines the files left on
 * disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "game/Player/PlayerData.h"
#include "game/Player/SaveFileReader.h"
#include "tests/game/Player/SaveDirectory.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What the injected calls do: fail with `error` for the first `failures` calls, then work.
struct Injected {
    int error = 0;
    int failures = 0;
    int calls = 0;
    std::size_t bytesRead = 0;
};
// The replacement calls are free functions with no object to hold their state, so the counters are
// globals. They outlive a test, which is why the fixture's constructor and the case loops zero
// them.
Injected g_open;
Injected g_read;

// Counts the call first, so with failures = 2 the first two calls fail and the third goes through.
// It sets errno as a real failing call would, and the wrappers return -1 straight after, so
// nothing overwrites it.
bool Fails(Injected& injected) {
    ++injected.calls;
    if (injected.calls > injected.failures) return false;
    errno = injected.error;
    return true;
}
int FaultyOpen(const char* path, int flags) {
    return Fails(g_open) ? -1 : SaveFileCalls::OpenFile(path, flags);
}
ssize_t FaultyRead(int descriptor, void* buffer, std::size_t count) {
    if (Fails(g_read)) return -1;
    const ssize_t got = SaveFileCalls::ReadFile(descriptor, buffer, count);
    // Only bytes delivered are added: 0 at the end of the file and -1 from a real failure leave
    // the total alone.
    if (got > 0) g_read.bytesRead += static_cast<std::size_t>(got);
    return got;
}

// A save of 5 coins at level 4 on disk, and an application whose save reads go through the
// faulty calls.
struct PlayerDataReadTest : ::testing::Test {
    SaveDirectory directory;
    engine::LogCapture log;
    Bytes saved = Record(4, 5);
    // Derived from directory, so it must stay declared below it: members are initialized in
    // declaration order.
    std::filesystem::path kept = PlayerData::BadFileOf(directory.SaveFile());

    PlayerDataReadTest() {
        g_open = {};
        g_read = {};
        directory.WriteSave(saved);
    }
    // Encodes a separate PlayerData rather than the application's instance; fields other than
    // these two keep their defaults.
    static Bytes Record(std::int32_t level, std::int32_t coins) {
        PlayerData data;
        data.CurrentLevelIndex = level;
        data.Coins = coins;
        return data.GetBinaryData();
    }
    // Replaces the calls of this one application, so each application that needs faults must be
    // given them anew, before its first PlayerData::Instance().
    static void InjectFaults(engine::Application& app) {
        app.Statics<SaveFileCalls>() = SaveFileCalls{&FaultyOpen, &FaultyRead};
    }
};

TEST_F(PlayerDataReadTest, AFileThatCannotBeReadIsKeptAsideNotSilentlyReplaced) {
    struct Case {
        const char* name;
        // Points at the counter of the call under test, so one loop can drive open and read faults
        // alike.
        Injected* call;
        int error;
        int failures;
        int expectedCalls;  // open or read calls made before giving up
    };
    constexpr int kAll = 1000;
    // Errors that may pass, such as an interruption or a shortage of descriptors, get kAttempts
    // tries; an input/output error or a denied permission ends the load after a single call.
    const Case cases[] = {
        {"open: input/output error", &g_open, EIO, kAll, 1},
        {"open: permission denied (another user's file)", &g_open, EACCES, kAll, 1},
        {"open: interrupted every time", &g_open, EINTR, kAll, SaveFileReader::kAttempts},
        {"open: too many open files", &g_open, EMFILE, kAll, SaveFileReader::kAttempts},
        {"open: too many files in the system", &g_open, ENFILE, kAll, SaveFileReader::kAttempts},
        {"open: try again", &g_open, EAGAIN, kAll, SaveFileReader::kAttempts},
        {"read: input/output error", &g_read, EIO, kAll, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left a new save here and the old bytes at the kept name. Both are
        // undone, as an occupied kept name would stop this file from being kept.
        directory.WriteSave(saved);
        std::filesystem::remove(kept);
        g_open = {};
        g_read = {};
        c.call->error = c.error;
        c.call->failures = c.failures;
        log.Clear();
        {
            engine::Application app(directory.Options());
            InjectFaults(app);
            EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, 1) << "a new save for this run";
        }
        // An exact count exposes a needless retry as well as giving up too early.
        EXPECT_EQ(c.call->calls, c.expectedCalls);
        EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
        EXPECT_EQ(SaveDirectory::Read(kept), saved) << "the progress is kept beside it";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 std::error_code(c.error, std::generic_category()).message()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept as " + kept.string()));
    }
}

TEST_F(PlayerDataReadTest, AFailureThatPassesIsRetriedAndTheSaveLoads) {
    struct Case {
        const char* name;
        Injected* call;
        int error;
    };
    const Case cases[] = {
        {"open interrupted", &g_open, EINTR},
        {"out of descriptors", &g_open, EMFILE},
        {"read interrupted", &g_read, EINTR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_open = {};
        g_read = {};
        c.call->error = c.error;
        // One failure fewer than the attempts allowed, so the last attempt is the one that works.
        c.call->failures = SaveFileReader::kAttempts - 1;
        engine::Application app(directory.Options());
        InjectFaults(app);
        const PlayerData& data = PlayerData::Instance();
        EXPECT_EQ(data.CurrentLevelIndex, 4);
        EXPECT_EQ(data.Coins, 5);
        EXPECT_FALSE(std::filesystem::exists(kept));
        EXPECT_EQ(directory.ReadSave(), saved);
    }
    // The log is not cleared between cases, so this covers all of them: a retry that succeeds is
    // silent.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerDataReadTest, ASecondBadFileInTheSameRunDoesNotReplaceTheFirst) {
    // A valid version 1 and one flag byte, after which the record ends too soon.
    const Bytes first = {0x01, 0x00, 0x00, 0x00, 0x07};
    directory.WriteSave(first);
    engine::Application app(directory.Options());
    PlayerData& data = PlayerData::Instance();
    ASSERT_EQ(SaveDirectory::Read(kept), first);

    // The same instance reads again and finds another bad file while the kept name is taken; the
    // first file stays there and this one gives way to a new save.
    directory.WriteSave({0x02});
    log.Clear();
    data.Read();
    EXPECT_EQ(SaveDirectory::Read(kept), first);
    EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already holds an earlier one"));
}

// Runs `load` in a child process and reports whether it ended within a few seconds; a read that
// blocks would otherwise hang the test run.
bool EndsInTime(const std::function<void()>& load) {
    const pid_t child = fork();
    if (child == 0) {
        load();
        // _exit skips the exit handlers and static destructors copied from the test program, which
        // belong to the parent.
        _exit(0);
    }
    int status = 0;
    // 500 polls 10 ms apart allow about five seconds; WNOHANG makes waitpid return 0 at once while
    // the child still runs.
    for (int i = 0; i < 500; ++i) {
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    // Reaps the killed child so that it does not linger as a zombie.
    waitpid(child, &status, 0);
    return false;
}

TEST_F(PlayerDataReadTest, ASaveThatIsNotARegularFileIsKeptAsideWithoutHanging) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"fifo",
         [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
        {"directory",
         [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(kept);
        // The name must be free first: mkfifo fails on an existing file, and create_directory does
        // not replace one.
        std::filesystem::remove(directory.SaveFile());
        c.make(directory.SaveFile());
        const bool ended = EndsInTime([this] {
            engine::Application app(directory.Options());
            const bool fresh = PlayerData::Instance().CurrentLevelIndex == 1;
            _exit(fresh && log.Contains(engine::LogLevel::Error, "not a regular file") ? 0 : 1);
        });
        EXPECT_TRUE(ended);
        EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
        // The entry at the kept name is still a fifo or a directory, so it was moved as it stood,
        // not copied as bytes.
        EXPECT_TRUE(std::filesystem::exists(kept) && !std::filesystem::is_regular_file(kept));
    }
}

TEST_F(PlayerDataReadTest, AFifoLeftAtTheTemporaryNameDoesNotHangASave) {
    std::filesystem::path temporary = directory.SaveFile();
    temporary += ".tmp";
    // Opening a fifo for writing normally waits for a reader, and there is none here, so a plain
    // open of the temporary file would block.
    ASSERT_EQ(mkfifo(temporary.c_str(), 0644), 0);
    EXPECT_TRUE(EndsInTime([this] {
        engine::Application app(directory.Options());
        PlayerData::Instance().Coins = 9;
        _exit(PlayerData::Instance().Save() ? 0 : 1);
    }));
    // The child loaded level 4 with 5 coins and changed only the coins.
    EXPECT_EQ(directory.ReadSave(), Record(4, 9));
}

TEST_F(PlayerDataReadTest, AHugeFileIsReadNoFurtherThanTheLargestRecord) {
    // Two gigabytes of nothing after a good record; sparse, so it costs no disk.
    ASSERT_EQ(truncate(directory.SaveFile().c_str(), off_t{2} << 30), 0);
    engine::Application app(directory.Options());
    // No failures are set here; the replaced calls serve only to count the bytes read.
    InjectFaults(app);
    EXPECT_EQ(PlayerData::Instance().Coins, 5);
    EXPECT_LE(g_read.bytesRead, PlayerData::kMaxRecordBytes);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerDataReadTest, ARecordTooBigToReadBackIsNotWritten) {
    engine::Application app(directory.Options());
    PlayerData& data = PlayerData::Instance();
    // The name alone fills the limit, so its length prefix and the other fields push the record
    // over it.
    data.LastDesignName.assign(PlayerData::kMaxRecordBytes, 'n');
    EXPECT_FALSE(data.Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "over the limit"));
    EXPECT_EQ(directory.ReadSave(), saved);
}

}  // namespace
}  // namespace game
