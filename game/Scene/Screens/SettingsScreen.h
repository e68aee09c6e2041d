#pragma once

namespace engine {
class Button;
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

class SettingsPanel;
struct ScreenKit;

// The settings panel over a dimmed screen: the sound, vibration and recording switches, clearing
// the progress and closing, and the game's version. The buttons already call the panel; whatever
// opens it calls panel->ShowView().
struct SettingsScreen {
    engine::View* view{nullptr};
    SettingsPanel* panel{nullptr};
    engine::Button* soundButton{nullptr};
    engine::Button* vibrationButton{nullptr};
    // "Record this session".
    engine::Button* recordingButton{nullptr};
    // "Create": opens the level editor, where the platform has one on the page (the browser,
    // which records no sessions: it takes the recording switch's place). Hidden otherwise.
    engine::Button* createButton{nullptr};
    engine::Button* clearProgressButton{nullptr};
    engine::Button* closeButton{nullptr};
    // The question after "clear progress": clear or keep.
    engine::Button* confirmClearButton{nullptr};
    engine::Button* keepProgressButton{nullptr};
    engine::Text* notice{nullptr};
    // "version 0.1.0", at the foot of the panel.
    engine::Text* version{nullptr};
};

// Builds it under a screen canvas, hidden.
SettingsScreen BuildSettingsScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
