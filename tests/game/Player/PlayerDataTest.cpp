/*
 * Pins the byte layout of a saved PlayerData and how loading, saving and recovery behave around
 * it. Tests that need the file prepare the temporary directory first, then start an Application on
 * it and reach the data through PlayerData::Instance(), which belongs to the running application.
 * Relaunches are played by ending one application in an inner scope and starting another on the
 * same directory. The layout tests skip the application and pass bytes straight through
 * GetBinaryData and ProcessPlayerData. kNewSaveRecord is the reference record, so its byte offsets
 * appear throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "game/Player/PlayerData.h"
#include "tests/game/Player/SaveDirectory.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The capture exists before a test body starts its application, so lines logged while the save is
// loaded are counted too.
struct PlayerDataTest : ::testing::Test {
    SaveDirectory directory;
    engine::LogCapture log;
};

// Covers the values stored in the file. LastRateTime and SaveFile are left out because they are
// not part of the record, and NewSave must leave them alone.
void ExpectNewSaveValues(const PlayerData& data) {
    EXPECT_TRUE(data.VibrationOn);
    EXPECT_TRUE(data.SoundOn);
    EXPECT_EQ(data.LastDesignName, "");
    EXPECT_EQ(data.CurrentLevelIndex, 1);
    EXPECT_EQ(data.Coins, 0);
    EXPECT_EQ(data.UnlockedDesigns, (std::vector<std::string>{"Modern01", "Modern02", "Norse01"}));
    EXPECT_FALSE(data.TutorialCompleted);
    EXPECT_FALSE(data.PrivacyAndTermsAccepted);
    EXPECT_FALSE(data.Rated);
}

TEST_F(PlayerDataTest, FirstLaunchWritesTheNewSaveRecord) {
    engine::Application app(directory.Options());
    const PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.SaveFile, directory.SaveFile());
    ExpectNewSaveValues(data);
    EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
    EXPECT_EQ(&PlayerData::Instance(), &data);
    // A missing file is the normal first launch, so it must not be logged as a bad save.
    EXPECT_TRUE(log.Lines().empty());
}

// The 5 is never saved, so reading 0 proves two things: the old object does not outlive its
// application, and closing an application does not save by itself.
TEST_F(PlayerDataTest, EveryApplicationHasItsOwnInstance) {
    {
        engine::Application app(directory.Options());
        PlayerData::Instance().Coins = 5;  // changed in memory only
    }
    engine::Application app(directory.Options());
    EXPECT_EQ(PlayerData::Instance().Coins, 0) << "the second application loads the file afresh";
}

TEST_F(PlayerDataTest, BadFileIsLoggedKeptAsBadAndReplacedByANewSave) {
    const auto withByte = [](std::size_t index, std::uint8_t value) {
        Bytes bytes = kNewSaveRecord;
        bytes[index] = value;
        return bytes;
    };
    // The count sits at bytes 15 to 18: version 4, two flags, one length byte for the empty name,
    // then level and coins at 4 each, 4 + 2 + 1 + 4 + 4 = 15. Integers are little-endian, so the
    // last of the four bytes holds the sign.
    const auto withCount = [](std::array<std::uint8_t, 4> count) {
        Bytes bytes = kNewSaveRecord;
        std::copy(count.begin(), count.end(), bytes.begin() + 15);
        return bytes;
    };
    struct Case {
        const char* name;
        Bytes file;
    };
    // Each entry breaks one rule of the reader. With a count of 4, the fourth name takes its
    // length from byte 45, a zero flag, and becomes empty; the three flags then use bytes 46 to 48
    // and nothing is left for the reserved byte. Bytes 10 and 14 are the top bytes of level and
    // coins, so 0x80 and 0xFF there make them negative. The huge count must be refused even though
    // only three names follow it.
    const Case cases[] = {
        {"other version", withByte(0, 0x02)},
        {"cut after Coins", Bytes(kNewSaveRecord.begin(), kNewSaveRecord.begin() + 15)},
        {"cut before the reserved byte", Bytes(kNewSaveRecord.begin(), kNewSaveRecord.end() - 1)},
        {"empty file", {}},
        {"shorter than the version", {0x01, 0x00}},
        {"string length beyond the end", {0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x05, 'a', 'b'}},
        {"length varint never ends", {0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0xFF, 0xFF, 0xFF}},
        {"length varint wider than 32 bits",
         {0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {"huge design count", withCount({0xFF, 0xFF, 0xFF, 0x7F})},
        {"negative design count", withCount({0xFF, 0xFF, 0xFF, 0xFF})},
        {"count larger than the names present", withCount({0x04, 0x00, 0x00, 0x00})},
        {"negative level", withByte(10, 0x80)},
        {"negative coins", withByte(14, 0xFF)},
    };
    // The path is worked out once, while no bad file exists, and reused by every case.
    const std::filesystem::path kept = PlayerData::NextBadFileOf(directory.SaveFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PlayerData::ProcessPlayerData(c.file).has_value());
        directory.WriteSave(c.file);
        // Frees the name for this case, so the bytes compared below cannot be those of the case
        // before. Removing a file that is not there is no error, which the first case relies on.
        std::filesystem::remove(kept);
        log.Clear();
        {
            engine::Application app(directory.Options());
            ExpectNewSaveValues(PlayerData::Instance());
        }
        EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
        EXPECT_EQ(directory.Read(kept), c.file) << "the player's bytes are kept aside";
        // With exactly one line logged, the three checks below must all match that same line: what
        // failed, why, and where the old file went.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PlayerData] cannot read"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a valid save"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, kept.string()));
    }
}

// The three names take 9 + 9 + 8 bytes from offset 19, so the closing flags start at 45. The
// values 0x02 and 0x80 fail a reader that compares with 1 or looks at the lowest bit only. Byte 47
// stays zero, so Rated must stay false between two non-zero neighbours.
TEST_F(PlayerDataTest, AnyNonZeroByteIsTrueAndTheReservedByteIsIgnored) {
    Bytes bytes = kNewSaveRecord;
    bytes[4] = 0x00;   // VibrationOn
    bytes[5] = 0x02;   // SoundOn
    bytes[45] = 0xFF;  // TutorialCompleted
    bytes[46] = 0x80;  // PrivacyAndTermsAccepted
    bytes[48] = 0x5A;  // reserved
    const std::optional<PlayerData> data = PlayerData::ProcessPlayerData(bytes);
    ASSERT_TRUE(data.has_value());
    EXPECT_FALSE(data->VibrationOn);
    EXPECT_TRUE(data->SoundOn);
    EXPECT_TRUE(data->TutorialCompleted);
    EXPECT_TRUE(data->PrivacyAndTermsAccepted);
    EXPECT_FALSE(data->Rated);
}

TEST_F(PlayerDataTest, StaleBytesAfterAShorterRecordAreIgnored) {
    // A file last written in place: "Norse01" over a record that held "Modern01" keeps the old
    // record's last byte after the new one.
    PlayerData older;
    older.ApplyPlayerData(*PlayerData::ProcessPlayerData(kNewSaveRecord));
    older.LastDesignName = "Modern01";
    // Four different bytes, so a reader that is off by one position gets another number.
    older.Coins = 0x01020304;
    PlayerData newer = older;
    newer.LastDesignName = "Norse01";
    Bytes file = older.GetBinaryData();
    const Bytes record = newer.GetBinaryData();
    // The names have 8 and 7 letters, so the copy below leaves exactly one old byte at the end.
    ASSERT_EQ(record.size() + 1, file.size());
    std::copy(record.begin(), record.end(), file.begin());
    file.back() = 0x01;  // would read as a set flag if it were taken for a field
    directory.WriteSave(file);

    engine::Application app(directory.Options());
    PlayerData& data = PlayerData::Instance();
    EXPECT_EQ(data.LastDesignName, "Norse01");
    EXPECT_EQ(data.Coins, 0x01020304);
    EXPECT_FALSE(data.Rated);
    EXPECT_EQ(data.GetBinaryData(), record);

    // Saving must also shorten the file: writing over it in place would leave the stale byte
    // behind.
    ASSERT_TRUE(data.Save());
    EXPECT_EQ(directory.ReadSave(), record) << "a save leaves exactly the record in the file";
}

TEST_F(PlayerDataTest, StringLengthsAreSevenBitGroups) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // Each byte carries seven bits, lowest group first, and its top bit says that another byte
    // follows. For 200 = 1 * 128 + 72, the first byte is 72 + 128 = 0xC8 and the second is 0x01.
    // The lengths sit on both sides of each step from one prefix byte to the next.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {200, {0xC8, 0x01}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
    };
    constexpr std::size_t kNameOffset = 6;  // version and two flags come first
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        PlayerData data;
        data.LastDesignName.assign(c.length, 'n');
        const Bytes bytes = data.GetBinaryData();
        ASSERT_GE(bytes.size(), kNameOffset + c.prefix.size() + c.length);
        EXPECT_EQ(Bytes(bytes.begin() + kNameOffset, bytes.begin() + kNameOffset + c.prefix.size()),
                  c.prefix);
        // The level of a default PlayerData starts with a zero byte, which cannot be mistaken for
        // one more 'n' of the name.
        EXPECT_EQ(bytes[kNameOffset + c.prefix.size() + c.length], 0x00)
            << "CurrentLevelIndex follows the name";
        const std::optional<PlayerData> read = PlayerData::ProcessPlayerData(bytes);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->LastDesignName, data.LastDesignName);
    }
}

TEST_F(PlayerDataTest, RelaunchKeepsEverySavedValueAndResetsTheOthers) {
    // Lengths count bytes, not characters: in UTF-8 "Café 🏠" has 6 characters but 10 bytes. The
    // empty name in the middle must keep its place in the list.
    const std::vector<std::string> designs = {"Modern01", "Скандинавия02", "和室", "", "Café 🏠"};
    {
        engine::Application app(directory.Options());
        PlayerData& data = PlayerData::Instance();
        data.VibrationOn = false;
        data.SoundOn = false;
        data.LastDesignName = "Café 🏠";
        data.CurrentLevelIndex = 77;
        // Close to the 32-bit signed limit of 2,147,483,647, so all four bytes of the number
        // matter.
        data.Coins = 2'000'000'123;
        data.UnlockedDesigns = designs;
        data.TutorialCompleted = true;
        data.PrivacyAndTermsAccepted = true;
        data.Rated = true;
        // Set only to show that it is not stored: after the relaunch it is back at 0.
        data.LastRateTime = 42.5f;
        ASSERT_TRUE(data.Save());
    }
    engine::Application app(directory.Options());
    const PlayerData& data = PlayerData::Instance();
    EXPECT_FALSE(data.VibrationOn);
    EXPECT_FALSE(data.SoundOn);
    EXPECT_EQ(data.LastDesignName, "Café 🏠");
    EXPECT_EQ(data.CurrentLevelIndex, 77);
    EXPECT_EQ(data.Coins, 2'000'000'123);
    EXPECT_EQ(data.UnlockedDesigns, designs);
    EXPECT_TRUE(data.TutorialCompleted);
    EXPECT_TRUE(data.PrivacyAndTermsAccepted);
    EXPECT_TRUE(data.Rated);
    EXPECT_EQ(data.LastRateTime, 0.0f);
    EXPECT_EQ(data.SaveFile, directory.SaveFile());
}

// Unlike a relaunch, this resets the live object, so the values outside the record survive while
// the file is rewritten at once.
TEST_F(PlayerDataTest, NewSaveResetsOnlySavedValues) {
    engine::Application app(directory.Options());
    PlayerData& data = PlayerData::Instance();
    data.Coins = 300;
    data.LastDesignName = "Norse01";
    data.UnlockedDesigns.push_back("Japan01");
    data.Rated = true;
    data.LastRateTime = 9.0f;
    ASSERT_TRUE(data.NewSave());
    ExpectNewSaveValues(data);
    EXPECT_EQ(data.LastRateTime, 9.0f);
    EXPECT_EQ(data.SaveFile, directory.SaveFile());
    EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
}

TEST_F(PlayerDataTest, ApplyReplacesTheDesignList) {
    PlayerData data;
    data.UnlockedDesigns = {"Modern01", "Modern02", "Norse01"};
    PlayerData other;
    other.UnlockedDesigns = {"Japan01"};
    other.LastRateTime = 3.0f;
    data.ApplyPlayerData(other);
    EXPECT_EQ(data.UnlockedDesigns, std::vector<std::string>{"Japan01"});
    EXPECT_EQ(data.LastRateTime, 0.0f) << "only saved values are copied";
    // Applying an object to itself must not empty the list, as clearing the target before copying
    // from the source would.
    data.ApplyPlayerData(data);
    EXPECT_EQ(data.UnlockedDesigns, std::vector<std::string>{"Japan01"});
}

}  // namespace
}  // namespace game
