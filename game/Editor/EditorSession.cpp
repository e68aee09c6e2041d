/*
 * Runs the level editor as a chain of short-lived applications: each button press is recorded by
 * Ask, quits the running screen, and is carried out by Next, which then builds a fresh screen. Act
 * turns an action into a call on the LevelEditor and returns the status line, which OpenEditor
 * puts in the panel's heading along with the verdict on the level. OpenPlay swaps the editor's
 * screen for the game's own scene, and a win leads back to the editor. Close stands between any
 * two screens, because scenes must go before the application they live in.
 */
#include "game/Editor/EditorSession.h"

#include <algorithm>
#include <future>
#include <thread>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/Editor/EditorKeys.h"
#include "game/Editor/EditorPanel.h"
#include "game/Editor/EditorPlayReturn.h"
#include "game/Editor/LevelEditor.h"
#include "game/Editor/MyLevelsFolder.h"
#include "game/Editor/SolutionGhosts.h"
#include "game/InGame/Solver/LevelJudging.h"
#include "game/InGame/Solver/LevelVerdict.h"
#include "game/Scene/FlowAutoplay.h"
#include "game/Scene/MainScene.h"
#include "game/Scene/MainSceneObjects.h"

namespace game {
namespace {

// Every item of the catalogue in every set, as "add" offers them on screen.
std::vector<LevelDraft::Item> Catalogue(const ContentDatabase& content) {
    // An item's first set is written as an empty name and later ones by their own, so an item with
    // three sets gives three entries: "", the second name and the third. An item without sets adds
    // nothing.
    std::vector<LevelDraft::Item> entries;
    for (const auto& [id, item] : content.items) {
        for (std::size_t set = 0; set < item->ItemsSets().size(); ++set)
            entries.push_back({id, set == 0 ? "" : item->ItemsSets()[set].SetName});
    }
    return entries;
}

// Expects an id the content holds, since at() throws otherwise. An empty set name is shown as the
// name of the item's first set, so the player never reads empty brackets for it.
std::string Described(const LevelDraft::Item& entry, const ContentDatabase& content) {
    const ItemData& item = *content.items.at(entry.itemId);
    const std::string set =
        entry.setName.empty() ? item.ItemsSets().front().SetName : entry.setName;
    return item.ItemName() + " (" + set + ")";
}

// Gives an empty look when a named set is not found, where Described would still print the name as
// it stands.
std::string LookOf(const LevelDraft::Item& entry, const ContentDatabase& content) {
    const ItemData& item = *content.items.at(entry.itemId);
    const ItemsSet* set =
        entry.setName.empty() ? &item.ItemsSets().front() : item.FindMatchingSet(entry.setName);
    return set != nullptr ? std::string(set->ItemPrefab) : "";
}

// Going back adds count - 1 instead of subtracting 1, as an unsigned index would wrap below zero.
// With 5 entries, back from 0 is (0 + 4) % 5 = 4 and forward from 4 is 5 % 5 = 0. A count of zero
// is caught first, since the remainder by zero is undefined.
std::size_t Stepped(std::size_t at, std::size_t count, bool forward) {
    return count == 0 ? 0 : (at + (forward ? 1 : count - 1)) % count;
}

}  // namespace

EditorSession::EditorSession(const ContentDatabase& content, LevelEditor& editor, Options options)
    : _content(&content),
      _editor(&editor),
      _options(std::move(options)),
      _catalogue(Catalogue(content)) {
    OpenEditor();
}

EditorSession::~EditorSession() {
    Close();
}

EditorPanel* EditorSession::Panel() const noexcept {
    return _scene ? &_scene->Panel() : nullptr;
}

// Called from inside the running screen, so it only notes the action and quits. Acting here would
// destroy the scene whose callback is still on the stack. A second request before the quit
// replaces the first.
void EditorSession::Ask(EditorAction action) {
    _asked = action;
    _app->Quit();
}

bool EditorSession::Next() {
    if (_main) {
        // Read before OpenEditor, since Close drops both _back and the application that owns it.
        // Leaving the game without a win ends the session.
        const bool won = _back->Won();
        if (!won) return false;
        _status = "played and won";
        OpenEditor();
        return true;
    }
    if (!_asked) return false;
    const EditorAction action = *_asked;
    // Cleared before acting, so that closing the next window without pressing anything reads as
    // the end of the session.
    _asked.reset();
    // A refused play has already put its reason in _status and falls through to the editor's
    // screen. The next line therefore skips Play, and skips Refit too, so that a resize keeps the
    // last message and any shown solution.
    if (action == EditorAction::Play && OpenPlay()) return true;
    if (action != EditorAction::Play && action != EditorAction::Refit) _status = Act(action);
    OpenEditor();
    return true;
}

// Also run before the first screen, when there is no application yet and the size from the options
// stands.
void EditorSession::Close() {
    // The next screen is built for the size the last one had come to.
    if (_app) _options.screenSize = _app->ScreenSize();
    _ghosts.clear();
    // The scenes first: they belong to the application.
    _scene.reset();
    _main.reset();
    // Only a borrowed pointer to a component in the application's scene, so it is cleared before
    // the application goes.
    _back = nullptr;
    _app.reset();
}

void EditorSession::OpenEditor() {
    Close();
    engine::Application::Options settings;
    settings.persistentDataPath = _options.dataDir;
    _app = std::make_unique<engine::Application>(std::move(settings));
    _app->SetScreenSize(_options.screenSize);

    std::shared_ptr<const LevelData> level = _editor->Built().level;
    const LevelDraft& draft = _editor->Draft();
    std::string heading =
        draft.name + " in " + draft.roomId + (_status.empty() ? "" : ": " + _status) + "\n";
    const bool judged = level != nullptr;
    if (!judged) {
        // Not a level yet: its room alone, and what it still lacks.
        auto bare = std::make_shared<LevelData>();
        bare->SetRoomData(_content->rooms.at(draft.roomId));
        bare->SetDataSetOne(std::make_shared<const LevelsSetData>());
        // Relies on the build listing at least one problem whenever it gives no level.
        heading += "not a level yet: " + _editor->Built().problems.front();
        level = std::move(bare);
    }
    const std::vector<LevelDraft::Item>& items = draft.items;
    // An edit or an undo may have shortened the list. With _picked at 2 and two items left, min(2,
    // 1) picks the last one; the heading then counts from one and says 2 of 2.
    _picked = items.empty() ? 0 : std::min(_picked, items.size() - 1);
    if (!items.empty()) {
        heading += "picked " + std::to_string(_picked + 1) + " of " + std::to_string(items.size()) +
                   ": " + Described(items[_picked], *_content) + "\n";
    }
    const LevelDraft::Item& chosen = _catalogue[_chosen];
    EditorScene::Setup setup;
    setup.choice = "add: " + Described(chosen, *_content) + "   " + std::to_string(_chosen + 1) +
                   " of " + std::to_string(_catalogue.size());
    setup.choiceLook = LookOf(chosen, *_content);
    setup.act = [this](EditorAction action) { Ask(action); };
    setup.fontDir = _options.fontDir;
    if (_typing) {
        setup.typing = draft.name;
        setup.named = [this](std::optional<std::string> name) {
            _typed = std::move(name);
            // Tells Act that the typing ended by itself, because a null _typed alone could mean
            // either a dropped name or a press of the button.
            _typedDone = true;
            Ask(EditorAction::Name);
        };
    }
    _scene = EditorScene::Build(*_app, *_content, level, std::move(setup));
    if (!_scene) return;
    // Must come after the scene is built, as the ghosts are placed in it, and before the panel is
    // shown, as the heading may still grow by a line.
    if (_showSolution && judged) {
        _ghosts = SolutionGhosts::Place(_app->GetScene(), *level);
        if (_ghosts.empty()) heading += "no solution to show\n";
    }
    EditorPanel& panel = _scene->Panel();
    if (!judged) {
        panel.Show(heading, {});
        return;
    }
    // The seed comes from the id made out of the level's name, so it does not depend on the
    // session or on which screen is showing.
    const std::uint64_t seed = LevelVerdict::SeedOf(MyLevelsFolder::IdFromName(draft.name));
    auto judging = std::make_unique<LevelJudging>(level, _options.carefulPlayOuts, seed);
    switch (_options.verdicts) {
        case Verdicts::Now: {
            while (!judging->Step()) {
            }
            // An already fulfilled promise lets the panel take a finished verdict through the same
            // future as one still being worked out.
            std::promise<std::string> now;
            now.set_value(judging->Verdict().Summary());
            panel.Show(heading, now.get_future());
            break;
        }
        case Verdicts::Worker: {
            // Detached: an edit that makes the verdict stale must not wait for it to finish.
            std::promise<std::string> promise;
            // The future has to be taken before the promise is moved into the thread. The thread
            // captures only the judging and the promise, nothing of this session, so it may
            // outlive the screen; a result nobody waits for is simply dropped with the shared
            // state.
            panel.Show(heading, promise.get_future());
            std::thread([judging = std::move(judging), promise = std::move(promise)]() mutable {
                while (!judging->Step()) {
                }
                promise.set_value(judging->Verdict().Summary());
            }).detach();
            break;
        }
        case Verdicts::Sliced:
            panel.Work(heading, std::move(judging));
            break;
    }
}

bool EditorSession::OpenPlay() {
    std::shared_ptr<const LevelData> level = _editor->Built().level;
    if (!level) {
        _status = "cannot play: " + _editor->Built().problems.front();
        return false;
    }
    // Proves the level afresh instead of waiting for the panel's verdict, which may not be ready.
    // This happens before Close, so a refusal leaves the current screen untouched until Next
    // rebuilds it.
    const LevelVerdict verdict = LevelVerdict::Prove(*level);
    if (verdict.outcome != SolveOutcome::Solved) {
        _status = "cannot play: " + verdict.Refusal();
        return false;
    }
    Close();
    engine::Application::Options settings;
    settings.persistentDataPath = _options.dataDir;
    _app = std::make_unique<engine::Application>(std::move(settings));
    _app->SetScreenSize(_options.screenSize);
    MainScene::Options sceneOptions;
    sceneOptions.contentDir = _options.contentDir;
    sceneOptions.fontDir = _options.fontDir;
    sceneOptions.levelForDebug = std::move(level);
    sceneOptions.levelOutsideList = true;
    std::vector<std::string> errors;
    _main = MainScene::Build(*_app, *_content, sceneOptions, errors);
    // The editor's screen is already closed by now. Returning false makes Next open it again, with
    // this reason in its heading.
    if (!_main) {
        _status =
            "cannot play: " + (errors.empty() ? std::string("the scene failed") : errors.front());
        return false;
    }
    _back = &_app->GetScene()
                 .CreateGameObject("BackToEditor")
                 .AddComponent<EditorPlayReturn>(*_main->Objects().phaseManager);
    if (_options.autoplayPlayed) {
        _app->GetScene()
            .CreateGameObject("FlowAutoplay")
            .AddComponent<FlowAutoplay>(_main->Objects(), FlowAutoplay::Options{1, {}, false});
    }
    return true;
}

// Returns "" when the edit went through or there is nothing to report. It must run while the
// editor's scene still exists, since keeping a typed name reads it from there.
std::string EditorSession::Act(EditorAction action) {
    LevelEditor::Outcome outcome{true, ""};
    const std::size_t before = _editor->Draft().items.size();
    // Any edit but a look at the solution puts the ghosts away: they would show a stale level.
    const bool solution = action == EditorAction::Solution;
    // A second press of Solution hides the ghosts again.
    _showSolution = solution && !_showSolution;
    switch (action) {
        case EditorAction::PreviousRoom:
        case EditorAction::NextRoom: {
            std::vector<std::string> rooms;
            for (const auto& [id, room] : _content->rooms) rooms.push_back(id);
            const auto at = std::find(rooms.begin(), rooms.end(), _editor->Draft().roomId);
            // A room that is not in the list counts as the first, so stepping still lands on a
            // real one.
            const std::size_t index =
                at == rooms.end() ? 0 : static_cast<std::size_t>(at - rooms.begin());
            outcome = _editor->ChooseRoom(
                rooms[Stepped(index, rooms.size(), action == EditorAction::NextRoom)]);
            break;
        }
        case EditorAction::PreviousItem:
        case EditorAction::NextItem:
            _chosen = Stepped(_chosen, _catalogue.size(), action == EditorAction::NextItem);
            return "";
        case EditorAction::Add:
            outcome = _editor->AddItem(_catalogue[_chosen].itemId, _catalogue[_chosen].setName);
            // The new item is the one the set buttons change next.
            if (outcome.done) _picked = _editor->Draft().items.size() - 1;
            break;
        case EditorAction::Remove:
            // With no items, before - 1 would wrap to a huge index, so that case is answered
            // first.
            outcome = before == 0 ? LevelEditor::Outcome{false, "no item to remove"}
                                  : _editor->RemoveItem(std::min(_picked, before - 1));
            break;
        case EditorAction::PreviousPick:
        case EditorAction::NextPick:
            _picked = Stepped(_picked, before, action == EditorAction::NextPick);
            return "";
        case EditorAction::PreviousSet:
        case EditorAction::NextSet: {
            if (before == 0) return "refused: no item to change";
            const std::size_t picked = std::min(_picked, before - 1);
            const LevelDraft::Item& item = _editor->Draft().items[picked];
            const auto& sets = _content->items.at(item.itemId)->ItemsSets();
            const ItemsSet* current =
                item.setName.empty()
                    ? &sets.front()
                    : _content->items.at(item.itemId)->FindMatchingSet(item.setName);
            // The set's index is its distance from the start of the array, which needs `current`
            // to point into that same array. From index 2 of 3 sets, next gives (2 + 1) % 3 = 0,
            // the first set, now stored under its own name instead of "".
            const auto at =
                current != nullptr ? static_cast<std::size_t>(current - sets.data()) : 0;
            if (sets.size() < 2) return "refused: it comes in one set only";
            outcome = _editor->ChangeVariant(
                picked, sets[Stepped(at, sets.size(), action == EditorAction::NextSet)].SetName);
            break;
        }
        case EditorAction::Name:
            // The first press starts typing; the second (or Enter) keeps the name, Escape not.
            if (!_typing) {
                _typing = true;
                return "";
            }
            _typing = false;
            // Typing that ended by itself uses up the flag and takes _typed, where null means
            // dropped and skips the rename. A second press of the button reads the text as it
            // stands on the screen. Both exchanges reset their fields, so the next typing starts
            // clean.
            if (const std::optional<std::string> name =
                    std::exchange(_typedDone, false)
                        ? std::exchange(_typed, std::nullopt)
                        : std::optional(_scene ? _scene->Keys().Name() : _editor->Draft().name)) {
                outcome = _editor->Rename(*name);
            }
            break;
        case EditorAction::Solution:
        case EditorAction::Refit:
            return "";
        case EditorAction::Undo:
            // The message is read only when Undo returns false, so it can be filled in either way.
            outcome = {_editor->Undo(), "nothing to undo"};
            break;
        case EditorAction::Redo:
            outcome = {_editor->Redo(), "nothing to redo"};
            break;
        case EditorAction::Play:
            return "";
        case EditorAction::Save: {
            const std::shared_ptr<const LevelData> level = _editor->Built().level;
            // Only a level proved solvable is saved, and the proof is made here again, whatever
            // the panel shows.
            const LevelVerdict verdict = level ? LevelVerdict::Prove(*level) : LevelVerdict{};
            if (!level || verdict.outcome != SolveOutcome::Solved)
                return "not saved: " +
                       (level ? verdict.Refusal() : _editor->Built().problems.front());
            const MyLevelsFolder::Saved saved =
                MyLevelsFolder::Save(_editor->Draft(), _options.levelsDir, _options.contentDir);
            return saved.error.empty() ? "saved as " + saved.id : saved.error;
        }
    }
    return outcome.done ? "" : "refused: " + outcome.error;
}

}  // namespace game
