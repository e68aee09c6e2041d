/*
 * Runs the main scene on file calls that can be made to fail and checks both what the player is
 * shown and what is left on disk. The fixture installs wrappers for opening and writing through
 * the beforeBuild hook, and two global flags tell those wrappers when to fail. The flags are
 * looked at on each call, so a test can break or mend the disk at any moment, before or after
 * Launch, and the next call follows.
 */
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/GuardedFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Player/PlayerData.h"
#include "game/UI/Common/SaveNotice.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

// Reads of the save fail with EIO while set; writes fail with ENOSPC while set.
bool g_readsFail = false;
bool g_writesFail = false;

// O_ACCMODE leaves just the access mode to compare, so a read-only open fails whatever other flags
// come with it, while an open with O_WRONLY | O_CREAT goes through to the real call.
int Open(const char* path, int flags, mode_t mode) {
    if ((flags & O_ACCMODE) == O_RDONLY && g_readsFail) {
        errno = EIO;
        return -1;
    }
    return engine::FileCalls::OpenFile(path, flags, mode);
}

// Fails before the real call, so a refused write puts no bytes in the file.
ssize_t Write(int descriptor, const void* buffer, std::size_t count) {
    if (g_writesFail) {
        errno = ENOSPC;
        return -1;
    }
    return engine::FileCalls::WriteFile(descriptor, buffer, count);
}

class SaveProblemScreen : public MainSceneTest {
protected:
    SaveProblemScreen() {
        // The flags are globals that outlive a test, so each test starts by clearing what the one
        // before may have left set.
        g_readsFail = false;
        g_writesFail = false;
        beforeBuild = [](engine::Application& application) {
            // Reading from an open descriptor and renaming stay real, so a save that is moved
            // aside really moves.
            application.Statics<engine::FileCalls>() = engine::FileCalls{
                &Open, &engine::FileCalls::ReadFile, &Write, &engine::FileCalls::RenameFile};
        };
    }

    // A save of level 3 with consent given, from an earlier run.
    void SaveLevelThree() {
        // The record is a separate PlayerData, written straight to disk and not through
        // Instance(). Call this before Launch, so that the start finds the file.
        PlayerData record;
        record.CurrentLevelIndex = 3;
        record.PrivacyAndTermsAccepted = true;
        record.UnlockedDesigns = {"Modern01"};
        data.WriteSave(record.GetBinaryData());
    }
};

TEST_F(SaveProblemScreen, AnUnreadableSaveStopsTheStartUntilThePlayerRetries) {
    SaveLevelThree();
    const std::vector<std::uint8_t> before = data.ReadSave();
    g_readsFail = true;
    Launch();
    Frames(100);
    EXPECT_FALSE(Visible(Objects().townView)) << "no level started";
    EXPECT_FALSE(Visible(Objects().consentView));
    EXPECT_TRUE(Objects().saveRetry->gameObject().ActiveInHierarchy());
    Tap(*Objects().saveRetry);
    EXPECT_TRUE(Objects().saveRetry->gameObject().ActiveInHierarchy()) << "still failing";
    // Neither the failed start nor the failed retry may change the file, since the next retry has
    // to load level 3 from it.
    EXPECT_EQ(data.ReadSave(), before);

    g_readsFail = false;
    Tap(*Objects().saveRetry);
    EXPECT_TRUE(RunUntil([&] { return Visible(Objects().townView); }, 64 * 5));
    EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, 3);
}

TEST_F(SaveProblemScreen, NewGameKeepsTheUnreadableSaveAside) {
    SaveLevelThree();
    const std::vector<std::uint8_t> before = data.ReadSave();
    g_readsFail = true;
    Launch();
    Frames(10);
    Tap(*Objects().saveNewGame);
    // Reads work again from here, so level 1 below comes from the player's choice: the old save is
    // not picked up again once it becomes readable.
    g_readsFail = false;
    EXPECT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64 * 5));
    EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, 1);
    EXPECT_EQ(SaveDirectory::Read(data.path / "save.bin.bad"), before);
    EXPECT_EQ(data.ReadSave(), kNewSaveRecord);
}

// Told once while saves fail, for a few seconds; again only after a save has worked.
TEST_F(SaveProblemScreen, AFailingSaveIsToldOnceUntilASaveWorksAgain) {
    SaveLevelThree();
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }, 64 * 5));
    const SaveNotice& notice = *Objects().saveNotice;
    EXPECT_FALSE(notice.Shown());
    g_writesFail = true;
    PlayerData::Instance().Coins = 10;
    EXPECT_FALSE(PlayerData::Instance().Save());
    Frames(2);
    EXPECT_TRUE(notice.Shown());
    EXPECT_NE(notice.gameObject().GetComponentInChildren<engine::Text>()->GetText().find(
                  "could not be saved"),
              std::string::npos);
    // The shown time in frames at 64 a second; the two extra frames cover the fraction that the
    // cast drops.
    Frames(static_cast<int>(SaveNotice::kShownSeconds * 64) + 2);
    EXPECT_FALSE(notice.Shown());
    EXPECT_FALSE(PlayerData::Instance().Save());
    Frames(2);
    EXPECT_FALSE(notice.Shown()) << "told once per run of failures";

    g_writesFail = false;
    // One save that works ends the run of failures; without it the next failure would stay as
    // silent as the second one above.
    EXPECT_TRUE(PlayerData::Instance().Save());
    Frames(2);
    g_writesFail = true;
    EXPECT_FALSE(PlayerData::Instance().Save());
    Frames(2);
    EXPECT_TRUE(notice.Shown()) << "a new run of failures is told again";
}

}  // namespace
}  // namespace game
