/*
 * Exercises how PlayerData loads and saves when file calls fail, when the save is damaged, and
 * when something other than a regular file stands in its place. The fault tests swap the
 * application's FileCalls for functions that fail a set number of times, steered by global
 * counters that the fixture resets. The first PlayerData::Instance() under an application reads
 * the save, so faults meant for that read must be set and injected before it. Loads and saves that
 * might block forever run in a forked child with a time limit.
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
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/GuardedFile.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "game/Player/PlayerData.h"
#include "tests/game/Player/SaveDirectory.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What the injected calls do: fail with `error` for the first `failures` calls, then work.
struct Injected {
    // `error` is the errno value a failing call leaves behind. `calls` counts failed and working
    // calls alike, and `bytesRead` is filled in by FaultyRead alone.
    int error = 0;
    int failures = 0;
    int calls = 0;
    std::size_t bytesRead = 0;
};
// FileCalls is given plain function addresses, which carry no state of their own, so the counters
// have to be globals.
Injected g_open;
Injected g_read;
Injected g_write;
Injected g_rename;

// Counts first and compares after: with failures = 2, calls 1 and 2 fail and call 3 works. Setting
// failures to 0 midway ends the fault at once, since calls is then already larger.
bool Fails(Injected& injected) {
    ++injected.calls;
    if (injected.calls > injected.failures) return false;
    errno = injected.error;
    return true;
}
// Only the save's reads: the writer opens its temporary file for writing.
int FaultyOpen(const char* path, int flags, mode_t mode) {
    // The access mode is a masked field and O_RDONLY is not a bit that can be tested alone. The
    // mode is compared first, so an open for writing is neither failed nor counted in g_open.
    if ((flags & O_ACCMODE) == O_RDONLY && Fails(g_open)) return -1;
    return engine::FileCalls::OpenFile(path, flags, mode);
}
ssize_t FaultyRead(int descriptor, void* buffer, std::size_t count) {
    if (Fails(g_read)) return -1;
    const ssize_t got = engine::FileCalls::ReadFile(descriptor, buffer, count);
    // A result of -1 must stay out of the sum, because cast to std::size_t it would become a huge
    // number.
    if (got > 0) g_read.bytesRead += static_cast<std::size_t>(got);
    return got;
}
ssize_t FaultyWrite(int descriptor, const void* buffer, std::size_t count) {
    return Fails(g_write) ? -1 : engine::FileCalls::WriteFile(descriptor, buffer, count);
}
int FaultyRename(const char* from, const char* to) {
    return Fails(g_rename) ? -1 : engine::FileCalls::RenameFile(from, to);
}

// The system's text for an errno value, which the tests expect to find again in the player's
// message and in the log.
std::string Message(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// A save of 5 coins at level 4 on disk, and an application whose save reads go through the
// faulty calls.
struct PlayerDataReadTest : ::testing::Test {
    SaveDirectory directory;
    engine::LogCapture log;
    Bytes saved = Record(4, 5);
    // Worked out before any bad file has been kept, so it is the name the first one will get. It
    // needs `directory`, which is declared above it and therefore built earlier.
    std::filesystem::path kept = PlayerData::NextBadFileOf(directory.SaveFile());

    PlayerDataReadTest() {
        Reset();
        directory.WriteSave(saved);
    }
    // The counters outlive a fixture, so each test starts by clearing them; tests that loop over
    // faults call this again for each case.
    static void Reset() {
        g_open = {};
        g_read = {};
        g_write = {};
        g_rename = {};
    }
    // Builds the expected bytes with the game's own writer, so the comparisons follow the record
    // format without spelling it out here.
    static Bytes Record(std::int32_t level, std::int32_t coins) {
        PlayerData data;
        data.CurrentLevelIndex = level;
        data.Coins = coins;
        return data.GetBinaryData();
    }
    // Call it after creating the application and before the first PlayerData::Instance(), or the
    // first read goes through the real calls and meets no fault.
    static void InjectFaults(engine::Application& app) {
        app.Statics<engine::FileCalls>() =
            engine::FileCalls{&FaultyOpen, &FaultyRead, &FaultyWrite, &FaultyRename};
    }
};

// A save that is there but cannot be read now is not a damaged save: nothing replaces it, the
// player is told, and a retry once the fault has passed loads it.
TEST_F(PlayerDataReadTest, AFileThatCannotBeReadIsLeftUntouchedAndThePlayerIsTold) {
    struct Case {
        const char* name;
        Injected* call;
        int error;
        int expectedCalls;  // open or read calls made before giving up
    };
    // Enough failures to outlast the attempts of the first load and of the failed retry.
    constexpr int kAll = 1000;
    // Errors that may pass, such as EIO, EINTR or EMFILE, are tried kAttempts times; a refused
    // permission or ENOSPC gives up after one call.
    const Case cases[] = {
        {"open: input/output error", &g_open, EIO, engine::GuardedFile::kAttempts},
        {"open: permission denied (another user's file)", &g_open, EACCES, 1},
        {"open: operation not permitted", &g_open, EPERM, 1},
        {"open: no space left", &g_open, ENOSPC, 1},
        {"open: interrupted every time", &g_open, EINTR, engine::GuardedFile::kAttempts},
        {"open: too many open files", &g_open, EMFILE, engine::GuardedFile::kAttempts},
        {"open: too many files in the system", &g_open, ENFILE, engine::GuardedFile::kAttempts},
        {"open: try again", &g_open, EAGAIN, engine::GuardedFile::kAttempts},
        {"read: input/output error", &g_read, EIO, engine::GuardedFile::kAttempts},
        {"read: permission denied", &g_read, EACCES, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.call->error = c.error;
        c.call->failures = kAll;
        log.Clear();
        {
            // The block ends the application before the disk is checked, so a write made while it
            // shuts down would be noticed too.
            engine::Application app(directory.Options());
            InjectFaults(app);
            PlayerData& data = PlayerData::Instance();
            EXPECT_EQ(c.call->calls, c.expectedCalls);
            EXPECT_EQ(data.ReadProblem(), "Your progress could not be read: " + Message(c.error) +
                                              ". It has not been touched.");
            // Level 2 differs from the 4 on disk, so a wrongful write would show in the file, and
            // the later retry must bring 4 back into memory.
            data.CurrentLevelIndex = 2;
            EXPECT_FALSE(data.Save()) << "nothing is written over it";
            EXPECT_FALSE(data.RetryRead()) << "the fault is still there";

            c.call->failures = 0;  // the fault passes
            EXPECT_TRUE(data.RetryRead());
            EXPECT_TRUE(data.ReadProblem().empty());
            EXPECT_EQ(data.CurrentLevelIndex, 4);
            EXPECT_EQ(data.Coins, 5);
        }
        EXPECT_EQ(directory.ReadSave(), saved);
        EXPECT_FALSE(std::filesystem::exists(kept));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, Message(c.error)));
    }
}

TEST_F(PlayerDataReadTest, StartingOverOnAnUnreadableSaveKeepsIt) {
    // The fault stays on throughout, so StartOver has to set the old file aside and write a new
    // one without being able to read the old.
    g_open.error = EIO;
    g_open.failures = 1000;
    engine::Application app(directory.Options());
    InjectFaults(app);
    PlayerData& data = PlayerData::Instance();
    ASSERT_FALSE(data.ReadProblem().empty());
    data.StartOver();
    EXPECT_TRUE(data.ReadProblem().empty());
    EXPECT_EQ(data.CurrentLevelIndex, 1);
    EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
    EXPECT_EQ(SaveDirectory::Read(kept), saved) << "the old file is kept beside the new save";
}

TEST_F(PlayerDataReadTest, AFailureThatPassesIsRetriedAndTheSaveLoads) {
    struct Case {
        const char* name;
        Injected* call;
        int error;
    };
    const Case cases[] = {
        {"open interrupted", &g_open, EINTR},       {"out of descriptors", &g_open, EMFILE},
        {"open: input/output error", &g_open, EIO}, {"read interrupted", &g_read, EINTR},
        {"read: input/output error", &g_read, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.call->error = c.error;
        // One failure fewer than the attempts allowed, so the very last attempt is the one that
        // works.
        c.call->failures = engine::GuardedFile::kAttempts - 1;
        engine::Application app(directory.Options());
        InjectFaults(app);
        const PlayerData& data = PlayerData::Instance();
        EXPECT_EQ(data.CurrentLevelIndex, 4);
        EXPECT_EQ(data.Coins, 5);
        EXPECT_FALSE(std::filesystem::exists(kept));
        EXPECT_EQ(directory.ReadSave(), saved);
    }
    // The log is not cleared between cases, so this covers them all: a failure that a retry
    // overcomes leaves no line.
    EXPECT_TRUE(log.Lines().empty());
}

// A damaged level-30 save is kept; later, after playing on, another damaged save is kept too,
// in another run: neither replaces the first.
TEST_F(PlayerDataReadTest, EveryDamagedSaveIsKeptUnderANameOfItsOwn) {
    // Takes the record by value and changes the first byte alone. The level and coins behind it
    // stay intact, which is why PeekProgress can still find 30 and 900 in the kept file.
    const auto damaged = [](Bytes record) {
        record[0] = 0x02;  // another version
        return record;
    };
    directory.WriteSave(damaged(Record(30, 900)));
    {
        engine::Application app(directory.Options());
        EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, 1);
        PlayerData::Instance().CurrentLevelIndex = 3;
        ASSERT_TRUE(PlayerData::Instance().Save());
    }
    directory.WriteSave(damaged(Record(5, 40)));
    {
        engine::Application app(directory.Options());
        // This first use reads the level-5 save and sets it aside. It must come before the next
        // WriteSave, which would otherwise overwrite that save before it was kept.
        PlayerData& data = PlayerData::Instance();
        directory.WriteSave({0x01});
        data.Read();  // a third in the same run
    }
    // The checks by index rely on the list running from the first file kept to the last.
    const std::vector<std::filesystem::path> all = PlayerData::KeptBadFilesOf(directory.SaveFile());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], kept);
    EXPECT_EQ(SaveDirectory::Read(all[0]), damaged(Record(30, 900)));
    EXPECT_EQ(SaveDirectory::Read(all[1]), damaged(Record(5, 40)));
    EXPECT_EQ(SaveDirectory::Read(all[2]), Bytes{0x01});
    EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
    EXPECT_EQ(PlayerData::PeekProgress(SaveDirectory::Read(all[0])),
              (std::pair<std::int32_t, std::int32_t>{30, 900}));
}

TEST_F(PlayerDataReadTest, ADamagedSaveThatCannotBeKeptAsideIsNotReplaced) {
    const Bytes damaged = {0x02, 0x00, 0x00, 0x00, 0x07};
    directory.WriteSave(damaged);
    g_rename.error = EIO;
    // Just the first rename fails, the one that would set the damaged file aside. Later ones would
    // work, so the refused RecordWin shows that saving stays off for the run and was not merely
    // unlucky again.
    g_rename.failures = 1;
    engine::Application app(directory.Options());
    InjectFaults(app);
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.CurrentLevelIndex, 1) << "the game plays on from a new save's values";
    EXPECT_NE(data.SavingOff().find(Message(EIO)), std::string::npos) << data.SavingOff();
    EXPECT_TRUE(data.LastSaveFailed());
    EXPECT_FALSE(data.RecordWin(10));
    EXPECT_EQ(directory.ReadSave(), damaged);
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nothing is saved"));
}

// A full disk: the player is told, the progress stays in memory and the next save point tries
// again; once a save works the problem is gone.
TEST_F(PlayerDataReadTest, AFailedSaveIsToldAndTriedAgainAtTheNextSave) {
    engine::Application app(directory.Options());
    InjectFaults(app);
    PlayerData& data = PlayerData::Instance();
    ASSERT_EQ(data.CurrentLevelIndex, 4);
    // Set after the load, so the save is read normally and the fault meets the writing alone.
    g_write.error = ENOSPC;
    g_write.failures = 1000;
    // The win counts in memory, level 4 to 5 and coins 5 to 12, while the disk keeps level 4 and 5
    // coins.
    EXPECT_FALSE(data.RecordWin(7));
    EXPECT_TRUE(data.LastSaveFailed());
    EXPECT_EQ(data.SaveProblem(), "Your progress could not be saved: " + Message(ENOSPC) +
                                      ". Nook will try again at the next save.");
    EXPECT_EQ(data.CurrentLevelIndex, 5);
    EXPECT_EQ(directory.ReadSave(), saved);

    g_write.failures = 0;
    // The next save writes the whole state, not just this reward: 12 + 1 = 13 coins at level 5, so
    // the win that failed to save arrives with it.
    EXPECT_TRUE(data.AddReward(1));
    EXPECT_FALSE(data.LastSaveFailed());
    EXPECT_TRUE(data.SaveProblem().empty());
    EXPECT_EQ(directory.ReadSave(), Record(5, 13));
}

TEST_F(PlayerDataReadTest, ASecondBadFileInTheSameRunIsKeptBesideTheFirst) {
    const Bytes first = {0x01, 0x00, 0x00, 0x00, 0x07};
    directory.WriteSave(first);
    engine::Application app(directory.Options());
    // This first use reads the bad file and moves it to `kept`, leaving the save's name free for
    // the second one.
    PlayerData& data = PlayerData::Instance();
    ASSERT_EQ(SaveDirectory::Read(kept), first);

    directory.WriteSave({0x02});
    log.Clear();
    data.Read();
    EXPECT_EQ(SaveDirectory::Read(kept), first);
    const std::vector<std::filesystem::path> all = PlayerData::KeptBadFilesOf(directory.SaveFile());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(SaveDirectory::Read(all[1]), Bytes{0x02});
    EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept as " + all[1].string()));
}

// Runs `load` in a child process and reports whether it ended within a few seconds; a read that
// blocks would otherwise hang the test run.
bool EndsInTime(const std::function<void()>& load) {
    // The child gets a copy of the test's memory, so its changes to objects never reach the
    // parent; the two share only what is on disk.
    const pid_t child = fork();
    if (child == 0) {
        load();
        // _exit skips the exit handlers and stream flushing inherited from the parent, so the
        // child does not repeat the test program's own ending.
        _exit(0);
    }
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        // WNOHANG makes waitpid return 0 while the child still runs, so the loop can keep time:
        // 500 waits of 10 ms are about 5 s. A child ended by a signal gives false.
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    // Collects the killed child so that it does not stay behind as a zombie process.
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
        // Frees the name in `kept` for this case, as the next bad file would otherwise get another
        // one. An earlier case may have left a directory there, hence remove_all.
        for (const auto& file : PlayerData::KeptBadFilesOf(directory.SaveFile()))
            std::filesystem::remove_all(file);
        std::filesystem::remove(directory.SaveFile());
        // The save's name must be empty by now, because mkfifo fails if anything already stands
        // there.
        c.make(directory.SaveFile());
        const bool ended = EndsInTime([this] {
            engine::Application app(directory.Options());
            const bool fresh = PlayerData::Instance().CurrentLevelIndex == 1;
            // Leaves without running the application's destructor, so what the parent finds on
            // disk was written by the load itself.
            _exit(fresh && log.Contains(engine::LogLevel::Error, "not a regular file") ? 0 : 1);
        });
        EXPECT_TRUE(ended);
        EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
        // What was set aside is the fifo or directory itself, not a regular file made from it.
        EXPECT_TRUE(std::filesystem::exists(kept) && !std::filesystem::is_regular_file(kept));
    }
}

// A save is written under the temporary name first, and opening a fifo for writing normally blocks
// until a reader appears. Level 4 in the final record comes from the loaded save, the 9 coins from
// the child.
TEST_F(PlayerDataReadTest, AFifoLeftAtTheTemporaryNameDoesNotHangASave) {
    std::filesystem::path temporary = directory.SaveFile();
    temporary += ".tmp";
    ASSERT_EQ(mkfifo(temporary.c_str(), 0644), 0);
    EXPECT_TRUE(EndsInTime([this] {
        engine::Application app(directory.Options());
        PlayerData::Instance().Coins = 9;
        _exit(PlayerData::Instance().Save() ? 0 : 1);
    }));
    EXPECT_EQ(directory.ReadSave(), Record(4, 9));
}

TEST_F(PlayerDataReadTest, AHugeFileIsReadNoFurtherThanTheLargestRecord) {
    // Two gigabytes of nothing after a good record; sparse, so it costs no disk.
    ASSERT_EQ(truncate(directory.SaveFile().c_str(), off_t{2} << 30), 0);
    // The zeros after the record must not count as damage: the coins still load, nothing is
    // logged, and FaultyRead's byte count shows where reading stopped.
    engine::Application app(directory.Options());
    InjectFaults(app);
    EXPECT_EQ(PlayerData::Instance().Coins, 5);
    EXPECT_LE(g_read.bytesRead, PlayerData::kMaxRecordBytes);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerDataReadTest, ARecordTooBigToReadBackIsNotWritten) {
    engine::Application app(directory.Options());
    PlayerData& data = PlayerData::Instance();
    // The name alone is as long as the whole record may be, so with the other fields the record
    // goes over the limit.
    data.LastDesignName.assign(PlayerData::kMaxRecordBytes, 'n');
    EXPECT_FALSE(data.Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "over the limit"));
    // The refusal comes before the old save is touched, so the last good progress stays on disk.
    EXPECT_EQ(directory.ReadSave(), saved);
}

}  // namespace
}  // namespace game
