#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/Content/ContentDatabase.h"
#include "game/Content/LevelDraft.h"
#include "game/Editor/EditorScene.h"

namespace engine {
class Application;
}

namespace game {

class EditorPanel;
class EditorPlayReturn;
class LevelEditor;
class MainScene;

// The editor as a player uses it: one screen at a time, each its own application for the host
// to run (a desktop window or a page): the level as it stands with the live panel and the edit
// buttons, rebuilt after each edit, or the level played through the normal phases, back in the
// editor once it is won. The host runs App() until it quits, then calls Next().
class EditorSession {
public:
    // How the live verdict is worked out without holding a frame.
    enum class Verdicts {
        Now,     // before the screen's first frame (an offscreen picture must show it)
        Worker,  // on a thread of its own
        Sliced,  // a slice a frame, where there are no threads
    };
    struct Options {
        std::filesystem::path contentDir;
        std::filesystem::path dataDir;
        // Where "save" writes: a content folder.
        std::filesystem::path levelsDir;
        std::filesystem::path fontDir;
        engine::Vector2Int screenSize{1280, 720};
        Verdicts verdicts{Verdicts::Worker};
        // Careful play-outs of the live measures.
        int carefulPlayOuts{200};
        // The level played from the editor is played by the autoplayer (a test's run).
        bool autoplayPlayed{false};
    };

    // Opens the editor's screen on the level `editor` holds; `content` and `editor` outlive this.
    EditorSession(const ContentDatabase& content, LevelEditor& editor, Options options);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // The screen to run now.
    [[nodiscard]] engine::Application& App() const noexcept { return *_app; }
    // After App() quit: does what its screen asked for and opens the next screen. False when
    // nothing was asked (the player closed the window): the session is over.
    bool Next();
    // Asks, as the screen's buttons do; the screen quits and Next() acts.
    void Ask(EditorAction action);

    [[nodiscard]] bool Playing() const noexcept { return _main != nullptr; }
    // What came of the last edit, "" when it simply happened.
    [[nodiscard]] const std::string& Status() const noexcept { return _status; }
    // The editor's live panel; null while the level is being played.
    [[nodiscard]] EditorPanel* Panel() const noexcept;
    [[nodiscard]] const LevelEditor& Editor() const noexcept { return *_editor; }
    // The level's item the set buttons change and "remove" takes out.
    [[nodiscard]] std::size_t Picked() const noexcept { return _picked; }
    // The cells of each item's ghost while a solution is shown; empty otherwise.
    [[nodiscard]] const std::vector<std::vector<engine::Vector3Int>>& Ghosts() const noexcept {
        return _ghosts;
    }
    // Whether the level's name is being typed on the screen.
    [[nodiscard]] bool Typing() const noexcept { return _typing; }

private:
    void Close();
    void OpenEditor();
    // False, with the status saying why, when the level cannot be played.
    bool OpenPlay();
    // An edit asked for on screen; a line for the panel says what came of it.
    std::string Act(EditorAction action);

    const ContentDatabase* _content;
    LevelEditor* _editor;
    Options _options;
    std::vector<LevelDraft::Item> _catalogue;
    std::size_t _chosen{0};
    std::size_t _picked{0};
    bool _typing{false};
    // The name the typing ended with (Enter or Escape), nullopt when dropped.
    std::optional<std::string> _typed;
    bool _typedDone{false};
    bool _showSolution{false};
    std::vector<std::vector<engine::Vector3Int>> _ghosts;
    std::string _status;
    std::optional<EditorAction> _asked;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<EditorScene> _scene;
    std::unique_ptr<MainScene> _main;
    EditorPlayReturn* _back{nullptr};
};

}  // namespace game
