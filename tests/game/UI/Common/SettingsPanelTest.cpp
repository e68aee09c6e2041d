/*
 * Drives the settings panel by taps and checks its labels, the sound and vibration it controls,
 * and what reaches the disk. A launch builds the application, hands its effect player and
 * vibration service to the game's managers and opens the panel. The fixture keeps the data
 * directory outside the launch, so a test can end one launch, start another and see which choices
 * were kept. Taps go to a point on the screen, so whatever lies on top there receives them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundEffectPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "engine/vibration/VibrationService.h"
#include "game/Player/PlayerData.h"
#include "game/Player/SessionRecordingSwitch.h"
#include "game/Scene/Screens/SettingsScreen.h"
#include "game/Sounds/SoundManager.h"
#include "game/Sounds/VibrationManager.h"
#include "game/UI/Common/SettingsPanel.h"
#include "game/Version.h"
#include "tests/game/Player/SaveDirectory.h"
#include "tests/game/UI/Common/ScreenFixture.h"

namespace game {
namespace {

using engine::VibrationRequest;
using engine::VibrationService;

// One launch of the game on a data directory that outlives it: the platform's effect player and
// vibration motor handed to the game, and the settings screen built and opened.
struct Launch {
    // Members are built in this order and destroyed in reverse: the screen keeps a reference to
    // app, so app has to come first.
    engine::Application app;
    engine::SoundEffectPlayer sounds;
    VibrationService vibration;
    ScreenFixture screen{app};
    SettingsScreen settings;

    Launch(const SaveDirectory& directory, const engine::AudioDevice& audio)
        : app(directory.Options()), sounds(audio, engine::SoundBank::Synthesised()) {
        // The player and the service are handed over before the panel opens, because opening it
        // applies the saved switches to them.
        SoundManager::SetPlayer(&sounds);
        VibrationManager::SetService(&vibration);
        settings =
            BuildSettingsScreen(screen.Canvas(), screen.kit, {.saveReplay = true, .create = true});
        settings.panel->ShowView();
        screen.Run(0.5f);
    }
    // The managers were given the addresses of members of this object, so they are cleared in the
    // destructor body, which runs before those members are destroyed.
    ~Launch() {
        SoundManager::SetPlayer(nullptr);
        VibrationManager::SetService(nullptr);
    }
    [[nodiscard]] std::string SoundLabel() const { return Label(*settings.soundButton); }
    [[nodiscard]] std::string VibrationLabel() const { return Label(*settings.vibrationButton); }
    [[nodiscard]] std::string RecordingLabel() const { return Label(*settings.recordingButton); }
    // The button must have a text below it, as the result is used without a check.
    [[nodiscard]] static std::string Label(const engine::Button& button) {
        return button.gameObject().GetComponentInChildren<engine::Text>()->GetText();
    }
    // Whether an effect played now would be heard.
    bool EffectAudible() {
        // Plays the effect for real and reads the newest history entry, so each call also adds a
        // play. A muted effect is expected in the history too, marked as not audible.
        sounds.Play("OnItemTap");
        return sounds.History().back().audible;
    }
};

struct SettingsPanelTest : ::testing::Test {
    SaveDirectory directory;
    engine::AudioDevice audio{{.silent = true}};
    // Built in place because a Launch must stay where it is: its screen refers to its app, and the
    // managers hold the addresses of its members. Declared last, it is destroyed before the
    // directory and the audio device it was built with.
    std::optional<Launch> game{std::in_place, directory, audio};

    void Relaunch() {
        // The old launch has to end before the new one begins, since its destructor clears the
        // managers and would otherwise take away the new player and service.
        game.reset();
        game.emplace(directory, audio);
    }
};

TEST_F(SettingsPanelTest, SoundOffMutesAtOnceAndStaysOffAfterARelaunch) {
    EXPECT_EQ(game->SoundLabel(), "sound: on");
    EXPECT_TRUE(game->EffectAudible());

    game->screen.Tap(*game->settings.soundButton);
    EXPECT_EQ(game->SoundLabel(), "sound: off");
    EXPECT_TRUE(game->sounds.IsMuted());
    EXPECT_FALSE(game->EffectAudible());

    Relaunch();
    EXPECT_FALSE(PlayerData::Instance().SoundOn) << "read back from save.bin";
    EXPECT_EQ(game->SoundLabel(), "sound: off");
    EXPECT_FALSE(game->EffectAudible()) << "opening the panel applies the saved switch";

    game->screen.Tap(*game->settings.soundButton);
    EXPECT_EQ(game->SoundLabel(), "sound: on");
    EXPECT_TRUE(game->EffectAudible());
    // The way back to on goes through a relaunch as well, so a switch that saved only its off
    // state would be noticed.
    Relaunch();
    EXPECT_TRUE(PlayerData::Instance().SoundOn);
}

TEST_F(SettingsPanelTest, SwitchingVibrationOnBuzzesOnceAndOffStaysStill) {
    const VibrationRequest buzz{{{100, VibrationService::kDefaultAmplitude}}, -1, false};
    EXPECT_EQ(game->VibrationLabel(), "vibration: on");
    EXPECT_TRUE(game->vibration.Requests().empty()) << "opening the panel does not buzz";

    game->screen.Tap(*game->settings.vibrationButton);
    EXPECT_EQ(game->VibrationLabel(), "vibration: off");
    EXPECT_FALSE(game->vibration.Enabled());
    EXPECT_TRUE(game->vibration.Requests().empty());

    // The tap that switched off left the list empty, so the single request expected below can only
    // come from switching on.
    game->screen.Tap(*game->settings.vibrationButton);
    EXPECT_EQ(game->VibrationLabel(), "vibration: on");
    EXPECT_TRUE(game->vibration.Enabled());
    // Stops the test here if the list is empty, as front() needs an element.
    ASSERT_EQ(game->vibration.Requests().size(), 1u);
    EXPECT_EQ(game->vibration.Requests().front(), buzz);

    // Left off before the relaunch, so that a value other than the default has to be read back.
    game->screen.Tap(*game->settings.vibrationButton);
    Relaunch();
    EXPECT_FALSE(PlayerData::Instance().VibrationOn);
    EXPECT_EQ(game->VibrationLabel(), "vibration: off");
    EXPECT_FALSE(game->vibration.Enabled());
}

// The switch lives beside the save, not in it: flipping it leaves save.bin as it was, and
// clearing the progress does not turn recording back on.
TEST_F(SettingsPanelTest, RecordingIsOnByDefaultAndItsSwitchIsKeptOutsideTheSave) {
    // The marker's presence means off and its absence means on, so a fresh directory records by
    // default.
    const std::filesystem::path marker = directory.path / SessionRecordingSwitch::kOffMarker;
    EXPECT_EQ(game->RecordingLabel(), "Record this session: on");
    // Puts a save on disk first, so that the comparison after the tap has real bytes to hold
    // against.
    PlayerData::Instance().Save();
    const auto saved = directory.ReadSave();

    game->screen.Tap(*game->settings.recordingButton);
    EXPECT_EQ(game->RecordingLabel(), "Record this session: off");
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_EQ(directory.ReadSave(), saved);

    game->screen.Tap(*game->settings.clearProgressButton);
    game->screen.Tap(*game->settings.confirmClearButton);
    // After the relaunch the label has to come from the marker, not from a panel that has been
    // open all along.
    Relaunch();
    EXPECT_EQ(game->RecordingLabel(), "Record this session: off");
    EXPECT_FALSE(SessionRecordingSwitch::IsOn(directory.path));

    game->screen.Tap(*game->settings.recordingButton);
    EXPECT_EQ(game->RecordingLabel(), "Record this session: on");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// "Save replay" hands the recording over through the platform; where it has none to hand, the
// panel says so rather than look as if it did something.
TEST_F(SettingsPanelTest, SaveReplayAsksThePlatformAndSaysWhenThereIsNoRecording) {
    struct Case {
        const char* name;
        bool handed;
        const char* notice;
    };
    for (const Case& c : {Case{"handed", true, ""},
                          Case{"nothing to hand", false, "No recording of this session"}}) {
        SCOPED_TRACE(c.name);
        game->settings.panel->ShowView();
        int asked = 0;
        // The callback refers to this pass's counter and case, so each pass sets its own before
        // tapping, and none may be called once its pass is over.
        game->settings.panel->SetSaveReplay([&] {
            ++asked;
            return c.handed;
        });
        game->screen.Tap(*game->settings.saveReplayButton);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(game->settings.notice->GetText(), c.notice);
    }
}

TEST_F(SettingsPanelTest, ClearingProgressWritesANewSaveAndTheOpenPanelFollowsIt) {
    // This reference is kept across the clearing: the same object is reset, which is why the
    // checks below can read the new values through it.
    PlayerData& player = PlayerData::Instance();
    player.CurrentLevelIndex = 9;
    player.Coins = 120;
    player.TutorialCompleted = true;
    player.Save();
    // Both switches are turned off first, so that clearing has something to set back to on.
    game->screen.Tap(*game->settings.soundButton);
    game->screen.Tap(*game->settings.vibrationButton);
    // Empties the list so that the final check sees only what clearing causes. Clearing turns
    // vibration on again, but without the buzz that a tap on the switch gives.
    game->vibration.ClearRequests();

    game->screen.Tap(*game->settings.clearProgressButton);
    game->screen.Tap(*game->settings.confirmClearButton);
    // The test makes no call to Save() after the taps, so the panel itself must have written the
    // new record.
    EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
    EXPECT_EQ(player.CurrentLevelIndex, 1);
    EXPECT_EQ(player.Coins, 0);
    EXPECT_EQ(game->SoundLabel(), "sound: on");
    EXPECT_TRUE(game->EffectAudible());
    EXPECT_EQ(game->VibrationLabel(), "vibration: on");
    EXPECT_TRUE(game->vibration.Enabled());
    EXPECT_TRUE(game->vibration.Requests().empty()) << "only the switch itself buzzes";
    EXPECT_EQ(game->settings.view->GetState(), engine::View::State::Visible);
}

// One stray tap must not wipe a player's progress: the panel asks first, and says when it is done.
TEST_F(SettingsPanelTest, ClearingProgressAsksFirstAndSaysItWasDone) {
    PlayerData& player = PlayerData::Instance();
    player.CurrentLevelIndex = 9;
    player.Coins = 120;
    player.Save();
    const auto saved = directory.ReadSave();
    const SettingsScreen& settings = game->settings;
    // The question counts as open while its confirm button is active, parents included.
    const auto Asking = [&] {
        return settings.confirmClearButton->gameObject().ActiveInHierarchy();
    };
    EXPECT_FALSE(Asking());

    game->screen.Tap(*settings.clearProgressButton);
    EXPECT_TRUE(Asking());
    EXPECT_EQ(player.Coins, 120);
    EXPECT_EQ(directory.ReadSave(), saved);
    // The tap is aimed at the middle of the sound button, but the question lies over that point
    // and takes it.
    game->screen.Tap(*settings.soundButton);
    EXPECT_TRUE(player.SoundOn) << "the question covers the panel";

    game->screen.Tap(*settings.keepProgressButton);
    EXPECT_FALSE(Asking());
    EXPECT_EQ(player.Coins, 120);
    EXPECT_EQ(directory.ReadSave(), saved);
    EXPECT_EQ(settings.notice->GetText(), "");

    game->screen.Tap(*settings.clearProgressButton);
    game->screen.Tap(*settings.confirmClearButton);
    EXPECT_FALSE(Asking());
    EXPECT_EQ(player.Coins, 0);
    EXPECT_EQ(directory.ReadSave(), kNewSaveRecord);
    EXPECT_EQ(settings.notice->GetText(), "Progress cleared");

    // Opened again, the panel starts afresh.
    settings.panel->ExitView();
    // Ten frames let the panel finish hiding before it is shown again, so this is a real
    // reopening.
    game->screen.Run(0.5f);
    settings.panel->ShowView();
    game->screen.Run(0.5f);
    EXPECT_EQ(settings.notice->GetText(), "");
    EXPECT_FALSE(Asking());
}

TEST_F(SettingsPanelTest, ThePanelStartsHiddenAndCloseHidesIt) {
    // The fixture's launch has already opened its panel, so it is dropped for one that was never
    // shown. Its destructor also leaves the managers without a player or a service for the rest of
    // this test.
    game.reset();
    engine::Application app(directory.Options());
    ScreenFixture screen(app);
    const SettingsScreen settings =
        BuildSettingsScreen(screen.Canvas(), screen.kit, {.saveReplay = true, .create = true});
    EXPECT_EQ(settings.view->GetState(), engine::View::State::Hidden);
    screen.Tap(*settings.soundButton);
    EXPECT_TRUE(PlayerData::Instance().SoundOn) << "a hidden panel lets the tap through";

    settings.panel->ShowView();
    screen.Run(0.5f);
    EXPECT_EQ(settings.view->GetState(), engine::View::State::Visible);
    screen.Tap(*settings.closeButton);
    screen.Run(0.5f);
    EXPECT_EQ(settings.view->GetState(), engine::View::State::Hidden);
    EXPECT_TRUE(PlayerData::Instance().SoundOn);
}

// The version players quote when they report a problem, from the project's VERSION file.
TEST_F(SettingsPanelTest, ThePanelShowsTheGameVersion) {
    const std::string version(GameVersion());
    // regex_match has to cover the whole string: 1.2.3 passes, while 1.2 or 1.2.3-beta does not.
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+)"))) << version;
    EXPECT_EQ(game->settings.version->GetText(), "version " + version);
}

}  // namespace
}  // namespace game
