#pragma once

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class SaveNotice;
class SaveProblemPanel;
struct ScreenKit;

// What the player is told about the save: a full screen for one that cannot be read (with
// "Try again" and "New game"), and a notice at the top while progress is not being saved.
struct SaveProblemScreen {
    SaveProblemPanel* panel;
    engine::Button* retry;
    engine::Button* newGame;
    SaveNotice* notice;
};

// Both start hidden; built over every other screen.
SaveProblemScreen BuildSaveProblemScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
