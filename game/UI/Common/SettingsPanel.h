#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
class Text;
class View;
}  // namespace engine

namespace game {

// The settings panel: the sound and vibration switches of the save file and the "Record this
// session" one beside it, each with a label saying its state, and a button that clears the player's
// progress once the player confirms it, and then says it was done.
class SettingsPanel final : public engine::Component {
public:
    static constexpr int kVibrationFeedbackMilliseconds = 100;

    void SetView(engine::View* view);
    void SetSoundLable(engine::Text* label);
    void SetVibrationLable(engine::Text* label);
    void SetRecordingLable(engine::Text* label);
    // The question shown before clearing, hidden until asked, and the line that reports it.
    void SetClearConfirmation(engine::GameObject* confirmation);
    void SetNotice(engine::Text* notice);
    // The panel of the comfort switches, hidden until asked, and their labels. These choices
    // live outside the save.
    void SetComfortPanel(engine::GameObject* panel);
    void SetComfortLabels(engine::Text* reduceMotion, engine::Text* largerText,
                          engine::Text* turnDelay);

    // Opens the panel with the labels showing the saved switches.
    void ShowView();
    void ExitView();
    // Flip the switch, save it and apply it at once.
    void ToggleSound();
    void ToggleVibration();
    // Takes effect from the next session: the one running is recorded from its start or not at
    // all, so that a recording is always whole.
    void ToggleRecording();
    // "Save replay": how the platform hands the last session's recording to the player; false
    // when it has none to hand.
    void SetSaveReplay(std::function<bool()> save);
    // Says so on the panel when there was no recording to save.
    void SaveReplay();
    void ShowComfortPanel();
    void HideComfortPanel();
    // Each changes one comfort choice, writes "comfort.json" and applies it at once.
    void ToggleReduceMotion();
    void ToggleLargerText();
    // Normal, then the long delay, then the button only, then normal again.
    void NextTurnDelay();
    // Sets every canvas's labels at the size the comfort choices ask for.
    static void ApplyTextScale(engine::Scene& scene);
    // Asks whether to clear; nothing is cleared until ConfirmClearData.
    void RequestClearData();
    void ConfirmClearData();
    void CancelClearData();
    // Drops the running level (raises "ProgressClearing"), starts a new save and raises
    // "OnCoinsUIUpdated": the game goes on from the first level, as a new player's would.
    void ClearData();

    // Labels the switch and mutes or unmutes every sound. `play` has no sound to play; it is
    // there to match SetVibration.
    void SetSound(bool on, bool play);
    // Labels the switch and turns vibration on or off; turning it on with `play` buzzes once as
    // feedback.
    void SetVibration(bool on, bool play);

private:
    // Labels the recording switch with what the data directory says.
    void ShowRecording();

    engine::Ref<engine::View> _view;
    engine::Ref<engine::Text> _soundLable;
    engine::Ref<engine::Text> _vibrationLable;
    engine::Ref<engine::Text> _recordingLable;
    engine::Ref<engine::GameObject> _clearConfirmation;
    engine::Ref<engine::Text> _notice;
    engine::Ref<engine::GameObject> _comfortPanel;
    engine::Ref<engine::Text> _reduceMotionLabel;
    engine::Ref<engine::Text> _largerTextLabel;
    engine::Ref<engine::Text> _turnDelayLabel;
    std::function<bool()> _saveReplay;

    void SaveComfort();
    void ShowComfort();
};

}  // namespace game
