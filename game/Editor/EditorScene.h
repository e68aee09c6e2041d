#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Content/ContentDatabase.h"
#include "game/Scene/DecorationScene.h"

namespace engine {
class Application;
}

namespace game {

class EditorKeys;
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
    Play,
    PreviousPick,  // which of the level's items the set buttons change
    NextPick,
    PreviousSet,
    NextSet,
    Name,
    Solution,
    // No button: the screen changed size, and the scene is built again for it.
    Refit,
};

// The level being made, on screen: its room, its items on the storage platform as the game
// draws them (and to be placed by hand, as in play), the live panel with the verdict, and two
// rows of buttons for the edits, reachable by keyboard focus; `choice` says which catalogue item
// "add" would add, and the look `choiceLook` shows it above the buttons.
class EditorScene {
public:
    struct Setup {
        std::string choice;
        std::string choiceLook;
        std::function<void(EditorAction)> act;
        std::filesystem::path fontDir;
        // Set: the level's name is being typed, from this text, into the choice's line; `named`
        // gets the name kept, or nullopt when it was dropped.
        std::optional<std::string> typing;
        std::function<void(std::optional<std::string>)> named;
    };
    // Null, with the reason logged, when the scene cannot be built.
    [[nodiscard]] static std::unique_ptr<EditorScene> Build(engine::Application& app,
                                                            const ContentDatabase& content,
                                                            std::shared_ptr<const LevelData> level,
                                                            Setup setup);

    // The buttons' captions, which are also their objects' names, in the order they are laid out.
    [[nodiscard]] static std::vector<std::string> Captions();

    // The live panel, for the verdict to be put up.
    [[nodiscard]] EditorPanel& Panel() const noexcept { return *_panel; }
    [[nodiscard]] EditorKeys& Keys() const noexcept { return *_keys; }

private:
    std::unique_ptr<DecorationScene> _decoration;
    // Keeps the preview's meshes.
    std::shared_ptr<LookLibrary> _looks;
    EditorPanel* _panel{nullptr};
    EditorKeys* _keys{nullptr};
};

}  // namespace game
