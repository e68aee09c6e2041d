#pragma once

#include "game/Scene/Screens/MyLevelsScreen.h"

namespace engine {
class Button;
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

class SettingsPanel;
struct ScreenKit;

// The settings panel over a dimmed screen: the sound, vibration and recording switches, the
// player's own levels, clearing the progress and closing, and the game's version. The buttons
// already call the panel; whatever opens it calls panel->ShowView().
struct SettingsScreen {
    engine::View* view{nullptr};
    SettingsPanel* panel{nullptr};
    engine::Button* soundButton{nullptr};
    engine::Button* vibrationButton{nullptr};
    // "Record this session".
    engine::Button* recordingButton{nullptr};
    // Opens the list of the player's own levels.
    engine::Button* myLevelsButton{nullptr};
    // "Save replay", where the platform offers it; null elsewhere.
    engine::Button* saveReplayButton{nullptr};
    // "Create": opens the level editor, where the platform has one (the browser's page); null
    // elsewhere.
    engine::Button* createButton{nullptr};
    engine::Button* clearProgressButton{nullptr};
    engine::Button* closeButton{nullptr};
    // The question after "clear progress": clear or keep.
    engine::Button* confirmClearButton{nullptr};
    engine::Button* keepProgressButton{nullptr};
    engine::Text* notice{nullptr};
    // "version 0.1.0", at the foot of the panel.
    engine::Text* version{nullptr};
    MyLevelsScreen myLevels;
};

// What the platform adds to the settings: each button only where it is offered (the rows close
// up without them).
struct SettingsOffers {
    bool saveReplay{false};
    bool create{false};
};

// Builds it under a screen canvas, hidden.
SettingsScreen BuildSettingsScreen(engine::Transform& canvas, const ScreenKit& kit,
                                   SettingsOffers offers);

}  // namespace game
