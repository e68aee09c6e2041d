#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Editor/MyLevelsFolder.h"

namespace engine {
class GameObject;
class Text;
class View;
}  // namespace engine

namespace game {

struct ContentDatabase;
class GameManager;

// "My levels": the levels the player made, read from their folder each time the list opens, a
// page of rows at a time. A row shows a level's name with Play and Share, or, for a level whose
// files are broken, its name and why. Play closes the settings and plays the level outside the
// list; Share hands its code to the platform and says what was done.
class MyLevelsPanel final : public engine::Component {
public:
    struct Row {
        engine::GameObject* root{nullptr};
        engine::Text* name{nullptr};
        // Shown in place of the buttons for a broken level.
        engine::Text* problem{nullptr};
        engine::GameObject* play{nullptr};
        engine::GameObject* share{nullptr};
    };
    // Hands a level's code on (a clipboard, a link, a share sheet) and returns what to tell the
    // player.
    using Sharing = std::function<std::string(const std::string& code)>;

    // The list's own overlay, hidden until asked, and the settings view it sits on.
    void SetPanel(engine::GameObject* panel, engine::View* settingsView);
    void SetRows(std::vector<Row> rows);
    void SetNotice(engine::Text* notice);
    // "previous" and "next", shown only when there is a page that way.
    void SetPageButtons(engine::GameObject* previous, engine::GameObject* next);
    // Where the levels are, the content they are checked against, who plays them and how a
    // code is shared.
    void Configure(std::filesystem::path folder, std::shared_ptr<const ContentDatabase> content,
                   GameManager* game, Sharing sharing);

    // Reads the folder and opens the list at its first page.
    void ShowPanel();
    void HidePanel();
    void NextPage();
    void PreviousPage();
    // The row's level, checked and proven first: played, or the reason it cannot be in the
    // notice.
    void Play(int row);
    void Share(int row);

    [[nodiscard]] const std::vector<MyLevelsFolder::Entry>& Entries() const noexcept {
        return _entries;
    }
    [[nodiscard]] int Page() const noexcept { return _page; }

private:
    void ShowPage();
    [[nodiscard]] const MyLevelsFolder::Entry* EntryOfRow(int row) const;
    void Say(const std::string& text);

    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::View> _settingsView;
    std::vector<Row> _rows;
    engine::Ref<engine::Text> _notice;
    engine::Ref<engine::GameObject> _previous;
    engine::Ref<engine::GameObject> _next;
    std::filesystem::path _folder;
    std::shared_ptr<const ContentDatabase> _content;
    engine::Ref<GameManager> _game;
    Sharing _sharing;
    std::vector<MyLevelsFolder::Entry> _entries;
    int _page{0};
};

}  // namespace game
