#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/Content/ContentDatabase.h"
#include "game/Scene/DecorationScene.h"

namespace engine {
class Application;
}

namespace game {

class EditorPanel;
class LookLibrary;

// What the editor's buttons ask for.
enum class EditorAction {
    PreviousRoom,
    NextRoom,
    PreviousItem,
    NextItem,
    Add,
    Remove,
    Undo,
    Redo,
    Save,
    Play
};

// The level being made, on screen: its room, its items on the storage platform as the game
// draws them (and to be placed by hand, as in play), the live panel with the verdict, and a row
// of buttons for the edits; `choice` says which catalogue item "add" would add, and the look
// `choiceLook` shows it above the buttons.
class EditorScene {
public:
    // Null, with the reason logged, when the scene cannot be built.
    [[nodiscard]] static std::unique_ptr<EditorScene> Build(engine::Application& app,
                                                            const ContentDatabase& content,
                                                            std::shared_ptr<const LevelData> level,
                                                            const std::string& choice,
                                                            const std::string& choiceLook,
                                                            std::function<void(EditorAction)> act,
                                                            const std::filesystem::path& fontDir);

    // The live panel, for the verdict to be put up.
    [[nodiscard]] EditorPanel& Panel() const noexcept { return *_panel; }

private:
    std::unique_ptr<DecorationScene> _decoration;
    // Keeps the preview's meshes.
    std::shared_ptr<LookLibrary> _looks;
    EditorPanel* _panel{nullptr};
};

}  // namespace game
