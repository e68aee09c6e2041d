/*
 * Exercises the effect player and the audio device without needing sound hardware or anyone
 * listening. Most tests play on a silent device and read the player's history, where each request
 * keeps its name, the volume after clamping and whether it counted as audible. Log capture covers
 * the warnings and the line written when a device opens. The last two tests open a device with
 * default options, one with whatever the machine offers and one with silence forced through the
 * environment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundEffectPlayer.h"
#include "engine/base/Log.h"

namespace {

using engine::AudioDevice;
using engine::LogCapture;
using engine::LogLevel;
using engine::SoundBank;
using engine::SoundEffectPlayer;
using Request = SoundEffectPlayer::PlayRequest;

class SilentPlayer : public testing::Test {
protected:
    // The device is declared before the player that is built on it, so it is constructed first and
    // destroyed last.
    AudioDevice _device{AudioDevice::Options{.silent = true}};
    SoundEffectPlayer _player{_device, SoundBank::Synthesised()};
};

TEST_F(SilentPlayer, PlaysKnownSoundsWithoutADevice) {
    EXPECT_FALSE(_device.Active());
    _player.Play("OnItemTap");
    _player.Play("PaintSplat", 0.25f);
    // Audible stays true although the device is inactive: it reflects muting and unknown names,
    // not whether hardware made a sound.
    EXPECT_EQ(_player.History(),
              (std::deque<Request>{{"OnItemTap", 1.0f, true}, {"PaintSplat", 0.25f, true}}));
}

TEST_F(SilentPlayer, MuteKeepsEverythingQuietUntilUnmuted) {
    EXPECT_FALSE(_player.IsMuted());
    _player.MuteAll();
    EXPECT_TRUE(_player.IsMuted());
    _player.Play("OnItemPlace");
    _player.UnmuteAll();
    EXPECT_FALSE(_player.IsMuted());
    _player.Play("OnItemPlace");
    // A muted request is still recorded, and unmuting does not replay it or change its entry.
    EXPECT_EQ(_player.History(),
              (std::deque<Request>{{"OnItemPlace", 1.0f, false}, {"OnItemPlace", 1.0f, true}}));
}

TEST_F(SilentPlayer, UnknownNameWarnsOncePerName) {
    LogCapture log;
    _player.Play("Fanfare");
    _player.Play("Fanfare");
    _player.Play("Drumroll");
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Fanfare\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Drumroll\""), 1);
    // Three requests leave two lines in total, so the repeat adds nothing under any other wording
    // or level either.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(_player.History().back().audible);
}

TEST_F(SilentPlayer, VolumeIsClampedToTheUsableRange) {
    _player.Play("UIClick", 3.0f);
    _player.Play("UIClick", -1.0f);
    // NaN fails every ordered comparison, so a plain clamp would let it through; the player has to
    // turn it into 0.
    _player.Play("UIClick", std::numeric_limits<float>::quiet_NaN());
    ASSERT_EQ(_player.History().size(), 3u);
    EXPECT_EQ(_player.History()[0].volume, 1.0f);
    EXPECT_EQ(_player.History()[1].volume, 0.0f);
    EXPECT_EQ(_player.History()[2].volume, 0.0f);
}

TEST_F(SilentPlayer, HistoryKeepsTheMostRecentCalls) {
    // Fills the history exactly to its limit, so the next request must push out an old entry while
    // the size stays the same.
    for (std::size_t i = 0; i < SoundEffectPlayer::kHistorySize; ++i) _player.Play("OnGridDrag");
    _player.Play("LevelComplete");
    ASSERT_EQ(_player.History().size(), SoundEffectPlayer::kHistorySize);
    EXPECT_EQ(_player.History().back().name, "LevelComplete");
}

TEST(SoundEffectPlayer, EachPlayerHasItsOwnMute) {
    const AudioDevice device(AudioDevice::Options{.silent = true});
    const SoundBank bank = SoundBank::Synthesised();
    SoundEffectPlayer effects(device, bank);
    SoundEffectPlayer ui(device, bank);
    effects.MuteAll();
    ui.Play("UIClick");
    EXPECT_TRUE(ui.History().back().audible);
}

// Whatever this machine has, opening says so in one line and nothing else, not
// even from the sound libraries underneath; more sounds than voices must not
// disturb anything.
TEST(AudioDevice, DefaultDeviceOpensQuietly) {
    LogCapture log;
    // Capture begins before the device opens, and the inner block destroys player and device
    // before the text is read, so output from shutting down is counted too.
    testing::internal::CaptureStderr();
    {
        const AudioDevice device;
        SoundEffectPlayer player(device, SoundBank::Synthesised());
        // Three more requests than there are voices, at volume 0 so that a machine with speakers
        // stays quiet.
        for (int i = 0; i < SoundEffectPlayer::kVoices + 3; ++i) player.Play("OnGridDrag", 0.0f);
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

TEST(AudioDevice, EnvironmentForcesSilence) {
    LogCapture log;
    setenv("NOOK_AUDIO", "off", 1);
    const AudioDevice device;
    // The variable is needed only while the device is constructed. Clearing it before the checks
    // keeps it from silencing devices opened by later tests in the same process.
    unsetenv("NOOK_AUDIO");
    EXPECT_FALSE(device.Active());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "NOOK_AUDIO=off"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
