/*
 * Runs DesktopShare against a real temporary directory and a real child process, then checks the
 * copied files, the log and the arguments the opener received. SetUp builds a fresh tree for each
 * test and TearDown deletes it. The opener may still be running when Share returns, so tests that
 * depend on what it does poll with a limit or wait a fixed time.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/share/DesktopShare.h"

namespace {

using engine::DesktopShare;
using engine::LogCapture;
using engine::LogLevel;
using engine::ShareRequest;

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A data directory whose name a shell would trip over, and a stand-in for
// xdg-open that writes the arguments it was given, NUL-separated, next to itself.
class DesktopSharing : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer. _dir is set after
        // the check, so TearDown has nothing to delete if the directory could not be made.
        std::string pattern = (fs::temp_directory_path() / "nook-share-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        // If this name reached a shell unquoted, $(touch pwned) would create a file called pwned,
        // which the first test looks for.
        _dataDir = _dir / "data dir; $(touch pwned) 'x\"";
        fs::create_directories(_dataDir);
        _opener = _dir / "opener";
        // The arguments go to args.tmp first and are renamed afterwards, so a reader that sees
        // args finds it complete. printf repeats its format for each argument, and a NUL cannot
        // occur inside one, so the split is unambiguous.
        std::ofstream(_opener) << "#!/bin/sh\n"
                                  "dir=$(dirname \"$0\")\n"
                                  "printf '%s\\0' \"$@\" > \"$dir/args.tmp\"\n"
                                  "mv \"$dir/args.tmp\" \"$dir/args\"\n";
        fs::permissions(_opener, fs::perms::owner_all);
        _screenshot = _dataDir / "RoomDesign.png";
        std::ofstream(_screenshot, std::ios::binary)
            << std::string("\x89PNG\r\n\x1a\n\0pixels", 14);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Waits up to about 10 s (1000 polls of 10 ms) for the opener's file, then splits it at each
    // NUL. If the file does not appear, the list is empty.
    std::vector<std::string> OpenerArguments() const {
        const fs::path file = _dir / "args";
        for (int i = 0; i < 1000 && !fs::exists(file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> arguments;
        std::string current;
        for (char c : ReadAll(file)) {
            if (c == '\0') {
                arguments.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        return arguments;
    }

    ShareRequest Request() const {
        return {_screenshot, "Look at this amazing design!", "Select App To Share With", false};
    }

    fs::path _dir;
    fs::path _dataDir;
    fs::path _opener;
    fs::path _screenshot;
};

TEST_F(DesktopSharing, ImageAndTextLandInSharedFolderWhichIsOpened) {
    DesktopShare share(_dataDir, _opener.string());
    ASSERT_TRUE(share.Share(Request()));

    const fs::path shared = _dataDir / "shared";
    EXPECT_EQ(ReadAll(shared / "RoomDesign.png"), ReadAll(_screenshot));
    EXPECT_EQ(ReadAll(shared / "RoomDesign.txt"), "Look at this amazing design!\n");
    EXPECT_EQ(OpenerArguments(), std::vector<std::string>{shared.string()});
    EXPECT_FALSE(fs::exists(_dataDir / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(DesktopSharing, LaterShareReplacesTheEarlierOne) {
    DesktopShare share(_dataDir, "true");
    ASSERT_TRUE(share.Share(Request()));
    std::ofstream(_screenshot, std::ios::binary | std::ios::trunc) << "second image";
    ShareRequest second = Request();
    second.text = "second text";
    ASSERT_TRUE(share.Share(second));
    EXPECT_EQ(ReadAll(share.SharedFolder() / "RoomDesign.png"), "second image");
    EXPECT_EQ(ReadAll(share.SharedFolder() / "RoomDesign.txt"), "second text\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(share.SharedFolder()), fs::directory_iterator()),
              2);
}

TEST_F(DesktopSharing, RelativeDataDirectoryReachesTheOpenerAbsolute) {
    // A relative path starting with a dash could be read as an option by the opener; an absolute
    // one starts with a slash.
    DesktopShare share("-data", "true");
    EXPECT_TRUE(share.SharedFolder().is_absolute());
}

TEST_F(DesktopSharing, MissingImageIsLoggedAndNothingOpens) {
    fs::remove(_screenshot);
    DesktopShare share(_dataDir, _opener.string());
    LogCapture log;
    EXPECT_FALSE(share.Share(Request()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Share] no image to share"));
    // A wrongly started opener would need a moment to write args, so its absence is checked after
    // a wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(_dir / "args"));
    EXPECT_FALSE(fs::exists(share.SharedFolder() / "RoomDesign.txt"));
}

TEST_F(DesktopSharing, UnwritableSharedFolderIsLogged) {
    // A regular file in the folder's place makes creating it fail even for root, whom permission
    // bits would not stop.
    std::ofstream(_dataDir / "shared") << "not a directory";
    DesktopShare share(_dataDir, _opener.string());
    LogCapture log;
    EXPECT_FALSE(share.Share(Request()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Share] cannot create"));
}

TEST_F(DesktopSharing, MissingOpenerFailsButKeepsTheFiles) {
    DesktopShare share(_dataDir, "/nonexistent/nook-opener");
    LogCapture log;
    // The result covers the opener's start too, so false does not mean the files are absent.
    EXPECT_FALSE(share.Share(Request()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot start /nonexistent/nook-opener"));
    EXPECT_TRUE(fs::exists(share.SharedFolder() / "RoomDesign.png"));
    EXPECT_TRUE(fs::exists(share.SharedFolder() / "RoomDesign.txt"));
}

// xdg-open without a handler for folders fails with a status and nothing on the screen; the
// player must still learn where the picture went.
TEST_F(DesktopSharing, AnOpenerThatFindsNothingToOpenWithLeavesANoticeOfTheFolder) {
    struct Case {
        std::string opener;
        bool notice;
    };
    // "false" starts but exits with a failure status, "true" exits with success, and the last path
    // cannot be started at all.
    for (const Case& c :
         {Case{"false", true}, Case{"true", false}, Case{"/nonexistent/nook-opener", true}}) {
        DesktopShare share(_dataDir, c.opener);
        LogCapture log;
        (void)share.Share(Request());
        std::optional<std::string> notice;
        // Polls for up to 5 s, since the exit status can arrive after Share returns. Where no
        // notice is expected, 31 polls, about 0.3 s, are enough.
        for (int i = 0; i < 500 && !notice; ++i) {
            notice = share.TakeNotice();
            if (!notice) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!c.notice && i == 30) break;  // "true" has long finished by then
        }
        ASSERT_EQ(notice.has_value(), c.notice) << c.opener;
        if (!notice) continue;
        EXPECT_EQ(*notice, "Picture saved in " + share.SharedFolder().string()) << c.opener;
        EXPECT_FALSE(share.TakeNotice().has_value()) << "told once";
    }
}

}  // namespace
