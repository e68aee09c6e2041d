/*
 * Drives the settings screen: its button handlers change a stored choice, apply it, and rewrite
 * the label that shows it. Sound and vibration live in PlayerData and are saved with it, the
 * comfort choices live in ComfortSettings with a file of their own, and session recording is a
 * switch kept by data directory. ShowView refreshes the labels from these sources and resets the
 * overlays, so the screen opens in the same state each time. Labels and overlays are optional: a
 * choice still takes effect without them.
 */
#include "game/UI/Common/SettingsPanel.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "engine/vibration/VibrationService.h"
#include "game/InGame/Events/GameEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/Player/ComfortSettings.h"
#include "game/Player/PlayerData.h"
#include "game/Player/SessionRecordingSwitch.h"
#include "game/Sounds/SoundManager.h"
#include "game/Sounds/VibrationManager.h"

namespace game {
namespace {
std::string OnOff(bool on) {
    return on ? "on" : "off";
}
constexpr const char* kClearedNotice = "Progress cleared";
constexpr const char* kRecordingLabel = "Record this session";
constexpr const char* kNoReplayNotice = "No recording of this session";
}  // namespace

void SettingsPanel::SetView(engine::View* view) {
    _view = view;
}

void SettingsPanel::SetSoundLable(engine::Text* label) {
    _soundLable = label;
}

void SettingsPanel::SetVibrationLable(engine::Text* label) {
    _vibrationLable = label;
}

void SettingsPanel::SetRecordingLable(engine::Text* label) {
    _recordingLable = label;
}

// Hidden as soon as it is set, so the question does not show before RequestClearData asks for it.
void SettingsPanel::SetClearConfirmation(engine::GameObject* confirmation) {
    _clearConfirmation = confirmation;
    if (confirmation != nullptr) confirmation->SetActive(false);
}

void SettingsPanel::SetNotice(engine::Text* notice) {
    _notice = notice;
}

void SettingsPanel::SetComfortPanel(engine::GameObject* panel) {
    _comfortPanel = panel;
    if (panel != nullptr) panel->SetActive(false);
}

void SettingsPanel::ShowComfortPanel() {
    ShowComfort();
    if (_comfortPanel) _comfortPanel->SetActive(true);
}

void SettingsPanel::HideComfortPanel() {
    if (_comfortPanel) _comfortPanel->SetActive(false);
}

void SettingsPanel::SetComfortLabels(engine::Text* reduceMotion, engine::Text* largerText,
                                     engine::Text* turnDelay) {
    _reduceMotionLabel = reduceMotion;
    _largerTextLabel = largerText;
    _turnDelayLabel = turnDelay;
}

// The application keeps its own copy of this choice, so it has to be told along with the settings.
void SettingsPanel::ToggleReduceMotion() {
    ComfortSettings& comfort = ComfortSettings::Current();
    comfort.reduceMotion = !comfort.reduceMotion;
    App().SetReducedMotion(comfort.reduceMotion);
    SaveComfort();
}

void SettingsPanel::ToggleLargerText() {
    ComfortSettings& comfort = ComfortSettings::Current();
    comfort.largerText = !comfort.largerText;
    // The scale reaches canvases only when it is pushed to them, so the change is applied to the
    // whole scene here.
    ApplyTextScale(gameObject().GetScene());
    SaveComfort();
}

void SettingsPanel::NextTurnDelay() {
    using Delay = ComfortSettings::TurnDelay;
    ComfortSettings& comfort = ComfortSettings::Current();
    // Goes round three choices: normal, long, button only, then normal again.
    comfort.turnDelay = comfort.turnDelay == Delay::Normal ? Delay::Long
                        : comfort.turnDelay == Delay::Long ? Delay::ButtonOnly
                                                           : Delay::Normal;
    SaveComfort();
}

// Sets the current scale on the canvases the scene has now; one created later needs another call.
void SettingsPanel::ApplyTextScale(engine::Scene& scene) {
    const float scale = ComfortSettings::Current().TextScale();
    for (engine::Canvas* canvas : scene.FindObjectsOfType<engine::Canvas>())
        canvas->SetTextScale(scale);
}

void SettingsPanel::SaveComfort() {
    // The labels are updated before the write, so they show the choice in force whether or not the
    // file can be written.
    ShowComfort();
    // The choice holds for this run even when it cannot be kept.
    if (const std::error_code error = ComfortSettings::Current().Save(App().PersistentDataPath()))
        engine::Log::Error(std::string("[Settings] cannot write ") + ComfortSettings::kFileName +
                           ": " + error.message());
}

void SettingsPanel::ShowComfort() {
    const ComfortSettings& comfort = ComfortSettings::Current();
    if (_reduceMotionLabel)
        _reduceMotionLabel->SetText("reduce motion: " + OnOff(comfort.reduceMotion));
    if (_largerTextLabel) _largerTextLabel->SetText("larger text: " + OnOff(comfort.largerText));
    if (_turnDelayLabel) {
        using Delay = ComfortSettings::TurnDelay;
        _turnDelayLabel->SetText(comfort.turnDelay == Delay::Normal ? "turn: after a pause"
                                 : comfort.turnDelay == Delay::Long ? "turn: after a long pause"
                                                                    : "turn: by the button only");
    }
}

// Leftovers of the last visit, an open confirmation, the comfort overlay or an old notice, are
// cleared before the labels are filled in. SetSound and SetVibration also apply the saved switches
// again, and passing false keeps opening the screen from causing a buzz.
void SettingsPanel::ShowView() {
    if (_view) _view->Show();
    CancelClearData();
    HideComfortPanel();
    if (_notice) _notice->SetText("");
    const PlayerData& player = PlayerData::Instance();
    SetSound(player.SoundOn, false);
    SetVibration(player.VibrationOn, false);
    ShowRecording();
    ShowComfort();
}

void SettingsPanel::ExitView() {
    if (_view) _view->Hide();
}

void SettingsPanel::ToggleSound() {
    PlayerData& player = PlayerData::Instance();
    player.SoundOn = !player.SoundOn;
    player.Save();
    SetSound(player.SoundOn, false);
}

void SettingsPanel::ToggleVibration() {
    PlayerData& player = PlayerData::Instance();
    player.VibrationOn = !player.VibrationOn;
    player.Save();
    // True asks for a short buzz, so switching vibration on can be felt at once; switching it off
    // stays still.
    SetVibration(player.VibrationOn, true);
}

void SettingsPanel::ToggleRecording() {
    const std::filesystem::path& dir = App().PersistentDataPath();
    // The new value is the opposite of what the directory says now, not of what the label shows.
    if (!SessionRecordingSwitch::Set(dir, !SessionRecordingSwitch::IsOn(dir))) {
        engine::Log::Warning("[Settings] cannot change whether sessions are recorded in " +
                             dir.string());
    }
    // Read again rather than assumed, so after a failed change the label still shows the real
    // state.
    ShowRecording();
}

void SettingsPanel::SetSaveReplay(std::function<bool()> save) {
    _saveReplay = std::move(save);
}

// Having no save function and having one that returns false end in the same notice. On success
// nothing is written here.
void SettingsPanel::SaveReplay() {
    if (_saveReplay && _saveReplay()) return;
    if (_notice) _notice->SetText(kNoReplayNotice);
}

void SettingsPanel::ShowRecording() {
    if (_recordingLable) {
        _recordingLable->SetText(std::string(kRecordingLabel) + ": " +
                                 OnOff(SessionRecordingSwitch::IsOn(App().PersistentDataPath())));
    }
}

// Only opens the confirmation; the progress stays until ConfirmClearData.
void SettingsPanel::RequestClearData() {
    if (_clearConfirmation) _clearConfirmation->SetActive(true);
}

// The notice is set after the clearing, so it does not announce something still to be done.
void SettingsPanel::ConfirmClearData() {
    CancelClearData();
    ClearData();
    if (_notice) _notice->SetText(kClearedNotice);
}

void SettingsPanel::CancelClearData() {
    if (_clearConfirmation) _clearConfirmation->SetActive(false);
}

void SettingsPanel::ClearData() {
    engine::EventBus& events = App().Events();
    // Sent while the old progress is still in place, so listeners hear of the clearing before
    // NewSave replaces the data. The coin event has to come after it, or a display would refresh
    // from the old amount.
    events.Execute(GameEvents::ProgressClearing);
    PlayerData& player = PlayerData::Instance();
    player.NewSave();
    events.Execute(LevelEvents::OnCoinsUIUpdated);
    // The new save has both switches on; the open panel must not go on showing the old ones.
    SetSound(player.SoundOn, false);
    SetVibration(player.VibrationOn, false);
}

// Takes the switch as on and the sound manager as muted, hence the negation.
void SettingsPanel::SetSound(bool on, bool /*play*/) {
    if (_soundLable) _soundLable->SetText("sound: " + OnOff(on));
    SoundManager::SetAllMuted(!on);
}

// Updates the label and the service, then buzzes only if vibration is on and the caller asked for
// feedback. The service may be null, in which case there is nothing to enable.
void SettingsPanel::SetVibration(bool on, bool play) {
    if (_vibrationLable) _vibrationLable->SetText("vibration: " + OnOff(on));
    if (engine::VibrationService* service = VibrationManager::Service()) service->SetEnabled(on);
    if (on && play) {
        VibrationManager::Vibrate(kVibrationFeedbackMilliseconds,
                                  engine::VibrationService::kDefaultAmplitude, false);
    }
}

}  // namespace game
