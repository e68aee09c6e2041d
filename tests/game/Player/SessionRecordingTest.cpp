/*
 * Checks which files a play session leaves behind as its recording, and what the recording's
 * header says about the starting state. Every recording test goes through the fixture's Start,
 * which plays one short session from application to closed recorder and returns the outcome with
 * the bytes of the last and previous recordings. Calling it again on the same directory acts as
 * the next launch, which is how rotation and the on/off switch are observed. The content hash is
 * tested separately, on a small folder built for it.
 */
#include "game/Player/SessionRecording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ReplayRecorder.h"
#include "game/Player/SessionRecordingSwitch.h"
#include "tests/game/Player/SaveDirectory.h"

namespace game {
namespace {

// What a session leaves in the data directory once its recorder has been started and closed.
struct Started {
    bool recorded{false};
    // Tells the two unrecorded outcomes apart: empty when recording is switched off, filled when
    // the file could not be made.
    std::string error;
    std::vector<std::uint8_t> last;
    std::vector<std::uint8_t> previous;
};

struct SessionRecordingTest : ::testing::Test {
    SaveDirectory directory;

    // An empty path asks for the default recording, which rotates files and obeys the switch; any
    // other path names the file to record to.
    Started Start(const std::filesystem::path& file = {}) {
        engine::Application app(directory.Options());
        // Must come before HeaderFor, since the header stores the window size.
        app.SetScreenSize({320, 480});
        const engine::ReplayHeader header = SessionRecording::HeaderFor(app, NOOK_CONTENT_DIR, 7);
        Started started;
        std::unique_ptr<engine::ReplayRecorder> recorder =
            SessionRecording::Start(app, header, file, started.error);
        started.recorded = recorder != nullptr;
        // One frame is enough to give the recording something besides its header.
        if (recorder) app.Step(1.0f / 60.0f);
        // The application lets go of the recorder before it is destroyed, and the recorder is
        // destroyed before the files are read, so they are complete.
        app.SetRecorder(nullptr);
        recorder.reset();
        started.last = SaveDirectory::Read(directory.path / SessionRecording::kLastSession);
        started.previous = SaveDirectory::Read(directory.path / SessionRecording::kPreviousSession);
        return started;
    }

    // After a failed parse the test is marked failed but goes on with empty contents, instead of
    // reading an optional that holds nothing.
    static engine::ReplayFile::Contents Parsed(const std::vector<std::uint8_t>& bytes) {
        std::string error;
        const auto contents = engine::ReplayFile::Parse(bytes, error);
        EXPECT_TRUE(contents) << error;
        return contents.value_or(engine::ReplayFile::Contents{});
    }
};

// The last session is recorded by default, the one before it kept once, and the header says
// what the session started from.
TEST_F(SessionRecordingTest, EachSessionIsRecordedAsTheLastAndTheOneBeforeIsKept) {
    // Written before the session starts, because the header must carry the save as it was at
    // launch.
    directory.WriteSave(kNewSaveRecord);
    const Started first = Start();
    ASSERT_TRUE(first.recorded) << first.error;
    EXPECT_TRUE(first.previous.empty());
    const engine::ReplayFile::Contents contents = Parsed(first.last);
    EXPECT_EQ(contents.header.randomSeed, 7u);
    EXPECT_EQ(contents.header.windowSize, engine::Vector2Int(320, 480));
    EXPECT_EQ(contents.header.save, kNewSaveRecord);
    EXPECT_EQ(contents.header.contentHash, SessionRecording::ContentHash(NOOK_CONTENT_DIR));
    EXPECT_FALSE(contents.records.empty());

    const Started second = Start();
    ASSERT_TRUE(second.recorded) << second.error;
    // Byte for byte the first recording: rotation moves the old file along and does not alter it.
    EXPECT_EQ(second.previous, first.last);
}

// With "Record this session" off nothing is recorded or rotated, unless a file was asked for.
TEST_F(SessionRecordingTest, TheSwitchStopsOnlyTheDefaultRecording) {
    ASSERT_TRUE(Start().recorded);
    const std::vector<std::uint8_t> kept =
        SaveDirectory::Read(directory.path / SessionRecording::kLastSession);
    // The setting is kept in the data directory, so it reaches the new application that the next
    // Start creates.
    ASSERT_TRUE(SessionRecordingSwitch::Set(directory.path, false));

    const Started off = Start();
    EXPECT_FALSE(off.recorded);
    EXPECT_EQ(off.error, "");
    // The earlier recording is still the last one and nothing became the previous one, so a
    // session that is not recorded does not push out one that was.
    EXPECT_EQ(off.last, kept);
    EXPECT_TRUE(off.previous.empty());

    const std::filesystem::path asked = directory.path / "asked.nookreplay";
    EXPECT_TRUE(Start(asked).recorded);
    EXPECT_FALSE(Parsed(SaveDirectory::Read(asked)).records.empty());
}

// The parent folder is missing and is not created on demand. The failure comes back as a null
// recorder and a message, not as an exception.
TEST_F(SessionRecordingTest, AFileThatCannotBeMadeIsAnErrorAndNothingIsAttached) {
    const Started started = Start(directory.path / "no-such-folder" / "x.nookreplay");
    EXPECT_FALSE(started.recorded);
    EXPECT_NE(started.error.find("cannot create"), std::string::npos) << started.error;
}

// The hash is of what the game loads: the notes beside the content change nothing.
TEST_F(SessionRecordingTest, TheContentHashFollowsTheJsonFilesOnly) {
    const std::filesystem::path content = directory.path / "content";
    std::filesystem::create_directories(content / "levels");
    const auto write = [](const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file) << text;
    };
    write(content / "levels" / "a.json", "{}");
    const std::uint64_t before = SessionRecording::ContentHash(content);
    write(content / "README.md", "notes");
    EXPECT_EQ(SessionRecording::ContentHash(content), before);
    // The same JSON value with one more space: the hash follows the text of the file, not its
    // parsed meaning.
    write(content / "levels" / "a.json", "{ }");
    const std::uint64_t edited = SessionRecording::ContentHash(content);
    EXPECT_NE(edited, before);
    // The bytes stay the same and only the name changes, so file names must be part of the hash as
    // well.
    std::filesystem::rename(content / "levels" / "a.json", content / "levels" / "b.json");
    EXPECT_NE(SessionRecording::ContentHash(content), edited);
}

}  // namespace
}  // namespace game
