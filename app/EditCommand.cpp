#include "app/EditCommand.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>

#include "app/DataDirectory.h"
#include "app/LevelCheck.h"
#include "engine/backends/sdl/GameLoop.h"
#include "engine/core/Application.h"
#include "game/Content/ContentLoader.h"
#include "game/Content/LevelCode.h"
#include "game/Editor/EditorPlayReturn.h"
#include "game/Editor/EditorScene.h"
#include "game/Editor/LevelEditor.h"
#include "game/Editor/MyLevelsFolder.h"
#include "game/InGame/Solver/LevelVerdict.h"
#include "game/Scene/MainScene.h"
#include "game/Scene/MainSceneObjects.h"

namespace {

constexpr const char* kDraftFile = "editor-draft.json";
// Enough for the room and the storage platform to settle before an offscreen picture.
constexpr int kScreenshotFrames = 90;

// The verdict on the level as it stands, as the live panel shows it.
std::string Verdict(const game::LevelEditor& editor) {
    const game::LevelDraft::Built& built = editor.Built();
    if (!built.level) return "not a level yet: " + built.problems.front();
    const std::string id = game::MyLevelsFolder::IdFromName(editor.Draft().name);
    return game::LevelVerdict::Judge(*built.level, LevelCheck::kCarefulPlayOuts,
                                     game::LevelVerdict::SeedOf(id))
        .Summary();
}

std::optional<std::size_t> Index(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 6)
        return std::nullopt;
    return static_cast<std::size_t>(std::stoul(text));
}

struct Line {
    std::string command;
    std::vector<std::string> words;
    std::string rest;  // everything after the command
};

Line Split(const std::string& text) {
    Line line;
    std::istringstream in(text);
    in >> line.command;
    std::getline(in >> std::ws, line.rest);
    std::istringstream words(line.rest);
    for (std::string word; words >> word;) line.words.push_back(word);
    return line;
}

// One edit; nullopt when the line is not one.
std::optional<game::LevelEditor::Outcome> Apply(game::LevelEditor& editor, const Line& line,
                                                const EditOptions& options) {
    using Outcome = game::LevelEditor::Outcome;
    const std::vector<std::string>& w = line.words;
    if (line.command == "room" && w.size() == 1) return editor.ChooseRoom(w[0]);
    if (line.command == "add" && (w.size() == 1 || w.size() == 2))
        return editor.AddItem(w[0], w.size() == 2 ? w[1] : "");
    if (line.command == "remove" && w.size() == 1 && Index(w[0]))
        return editor.RemoveItem(*Index(w[0]));
    if (line.command == "variant" && w.size() == 2 && Index(w[0]))
        return editor.ChangeVariant(*Index(w[0]), w[1]);
    if (line.command == "name" && !line.rest.empty()) return editor.Rename(line.rest);
    if (line.command == "undo" && w.empty())
        return editor.Undo() ? Outcome{true, ""} : Outcome{false, "nothing to undo"};
    if (line.command == "redo" && w.empty())
        return editor.Redo() ? Outcome{true, ""} : Outcome{false, "nothing to redo"};
    if (line.command == "save" && w.empty()) {
        const game::LevelDraft::Built& built = editor.Built();
        if (!built.level) return Outcome{false, "not a level yet: " + built.problems.front()};
        const game::LevelVerdict verdict = game::LevelVerdict::Prove(*built.level);
        if (verdict.outcome != game::SolveOutcome::Solved) return Outcome{false, verdict.Refusal()};
        const game::MyLevelsFolder::Saved saved =
            game::MyLevelsFolder::Save(editor.Draft(), options.levelsDir, options.contentDir);
        if (!saved.error.empty()) return Outcome{false, saved.error};
        std::cout << "saved " << saved.id << " in " << options.levelsDir.string() << '\n';
        const game::LevelCode::Encoded code = game::LevelCode::Encode(editor.Draft());
        if (!code.code.empty()) std::cout << "code " << code.code << '\n';
        return Outcome{true, ""};
    }
    return std::nullopt;
}

// Every item of the catalogue in every set, as "add" offers them on screen.
std::vector<game::LevelDraft::Item> Catalogue(const game::ContentDatabase& content) {
    std::vector<game::LevelDraft::Item> entries;
    for (const auto& [id, item] : content.items) {
        for (std::size_t set = 0; set < item->ItemsSets().size(); ++set)
            entries.push_back({id, set == 0 ? "" : item->ItemsSets()[set].SetName});
    }
    return entries;
}

std::string Described(const game::LevelDraft::Item& entry, const game::ContentDatabase& content) {
    const game::ItemData& item = *content.items.at(entry.itemId);
    const std::string set =
        entry.setName.empty() ? item.ItemsSets().front().SetName : entry.setName;
    return item.ItemName() + " (" + set + ")";
}

std::string LookOf(const game::LevelDraft::Item& entry, const game::ContentDatabase& content) {
    const game::ItemData& item = *content.items.at(entry.itemId);
    const game::ItemsSet* set =
        entry.setName.empty() ? &item.ItemsSets().front() : item.FindMatchingSet(entry.setName);
    return set != nullptr ? std::string(set->ItemPrefab) : "";
}

// An edit asked for on screen; a line for the panel says what came of it.
std::string Act(game::EditorAction action, game::LevelEditor& editor,
                const std::vector<game::LevelDraft::Item>& catalogue, std::size_t& chosen,
                const EditOptions& options, const game::ContentDatabase& content) {
    const auto step = [](std::size_t at, std::size_t count, bool forward) {
        return count == 0 ? 0 : (at + (forward ? 1 : count - 1)) % count;
    };
    game::LevelEditor::Outcome outcome{true, ""};
    switch (action) {
        case game::EditorAction::PreviousRoom:
        case game::EditorAction::NextRoom: {
            std::vector<std::string> rooms;
            for (const auto& [id, room] : content.rooms) rooms.push_back(id);
            const auto at = std::find(rooms.begin(), rooms.end(), editor.Draft().roomId);
            const std::size_t index =
                at == rooms.end() ? 0 : static_cast<std::size_t>(at - rooms.begin());
            outcome = editor.ChooseRoom(
                rooms[step(index, rooms.size(), action == game::EditorAction::NextRoom)]);
            break;
        }
        case game::EditorAction::PreviousItem:
        case game::EditorAction::NextItem:
            chosen = step(chosen, catalogue.size(), action == game::EditorAction::NextItem);
            return "";
        case game::EditorAction::Add:
            outcome = editor.AddItem(catalogue[chosen].itemId, catalogue[chosen].setName);
            break;
        case game::EditorAction::Remove:
            outcome = editor.Draft().items.empty()
                          ? game::LevelEditor::Outcome{false, "no item to remove"}
                          : editor.RemoveItem(editor.Draft().items.size() - 1);
            break;
        case game::EditorAction::Undo:
            outcome = {editor.Undo(), "nothing to undo"};
            break;
        case game::EditorAction::Redo:
            outcome = {editor.Redo(), "nothing to redo"};
            break;
        case game::EditorAction::Play:
            // Played by Show, which owns the window.
            return "";
        case game::EditorAction::Save: {
            const std::shared_ptr<const game::LevelData> level = editor.Built().level;
            const game::LevelVerdict verdict =
                level ? game::LevelVerdict::Prove(*level) : game::LevelVerdict{};
            if (!level || verdict.outcome != game::SolveOutcome::Solved)
                return "not saved: " +
                       (level ? verdict.Refusal() : editor.Built().problems.front());
            const game::MyLevelsFolder::Saved saved =
                game::MyLevelsFolder::Save(editor.Draft(), options.levelsDir, options.contentDir);
            return saved.error.empty() ? "saved as " + saved.id : saved.error;
        }
    }
    return outcome.done ? "" : "refused: " + outcome.error;
}

// The level played as the game plays it, outside the list, in the editor's window; back once
// it is won. False when the player closed the window instead.
bool PlayInWindow(engine::GameLoop& window, std::shared_ptr<const game::LevelData> level,
                  const EditOptions& options, const game::ContentDatabase& content,
                  std::string& status) {
    if (!level) return true;
    const game::LevelVerdict verdict = game::LevelVerdict::Prove(*level);
    if (verdict.outcome != game::SolveOutcome::Solved) {
        status = "cannot play: " + verdict.Refusal();
        return true;
    }
    engine::Application::Options settings;
    settings.persistentDataPath = options.dataDir;
    engine::Application app(std::move(settings));
    app.SetScreenSize({options.windowWidth, options.windowHeight});
    game::MainScene::Options sceneOptions;
    sceneOptions.contentDir = options.contentDir;
    sceneOptions.fontDir = NOOK_FONT_DIR;
    sceneOptions.levelForDebug = std::move(level);
    sceneOptions.levelOutsideList = true;
    std::vector<std::string> errors;
    const std::unique_ptr<game::MainScene> scene =
        game::MainScene::Build(app, content, sceneOptions, errors);
    if (!scene) {
        status =
            "cannot play: " + (errors.empty() ? std::string("the scene failed") : errors.front());
        return true;
    }
    auto& back = app.GetScene()
                     .CreateGameObject("BackToEditor")
                     .AddComponent<game::EditorPlayReturn>(*scene->Objects().phaseManager);
    (void)window.Run(app);
    status = back.Won() ? "played and won" : "";
    return back.Won();
}

// The level as it stands in the editor's view, with the live panel and the edit buttons;
// offscreen, one picture of it. Each edit builds the scene afresh in the same window.
int Show(game::LevelEditor& editor, const EditOptions& options,
         const game::ContentDatabase& content) {
    engine::GameLoop::Options loop;
    loop.headless = options.headless || !engine::GameLoop::HasDisplay();
    loop.screenshot = options.screenshot;
    loop.windowSize = {options.windowWidth, options.windowHeight};
    loop.title = "Nook editor";
    if (loop.headless) loop.frames = kScreenshotFrames;
    std::unique_ptr<engine::GameLoop> window = engine::GameLoop::Open(loop);
    if (!window) return 1;
    const std::vector<game::LevelDraft::Item> catalogue = Catalogue(content);
    std::size_t chosen = 0;
    std::string status;
    for (;;) {
        std::shared_ptr<const game::LevelData> level = editor.Built().level;
        const game::LevelDraft& draft = editor.Draft();
        std::string heading =
            draft.name + " in " + draft.roomId + (status.empty() ? "" : ": " + status) + "\n";
        if (!level) {
            // Not a level yet: its room alone, and what it still lacks.
            auto bare = std::make_shared<game::LevelData>();
            bare->SetRoomData(content.rooms.at(draft.roomId));
            bare->SetDataSetOne(std::make_shared<const game::LevelsSetData>());
            heading += "not a level yet: " + editor.Built().problems.front();
            level = std::move(bare);
        }
        const bool judged = editor.Built().level != nullptr;
        const auto judge = [level, heading, judged,
                            id = game::MyLevelsFolder::IdFromName(draft.name)] {
            if (!judged) return heading;
            return heading + game::LevelVerdict::Judge(*level, LevelCheck::kCarefulPlayOuts,
                                                       game::LevelVerdict::SeedOf(id))
                                 .Summary();
        };
        // Offscreen the picture is taken after a few frames, so the verdict is there before.
        std::future<std::string> verdict;
        if (loop.headless) {
            std::promise<std::string> now;
            now.set_value(judge());
            verdict = now.get_future();
        } else {
            verdict = std::async(std::launch::async, judge);
        }
        engine::Application::Options settings;
        settings.persistentDataPath = options.dataDir;
        engine::Application app(std::move(settings));
        app.SetScreenSize(loop.windowSize);
        std::optional<game::EditorAction> asked;
        const std::unique_ptr<game::EditorScene> scene = game::EditorScene::Build(
            app, content, level, std::move(verdict),
            "add: " + Described(catalogue[chosen], content) + "   " + std::to_string(chosen + 1) +
                " of " + std::to_string(catalogue.size()),
            LookOf(catalogue[chosen], content),
            [&](game::EditorAction action) {
                asked = action;
                app.Quit();
            },
            NOOK_FONT_DIR);
        if (!scene) return 2;
        const int result = window->Run(app);
        if (!asked || loop.headless) return result;
        if (*asked == game::EditorAction::Play) {
            if (!PlayInWindow(*window, editor.Built().level, options, content, status)) return 0;
            continue;
        }
        status = Act(*asked, editor, catalogue, chosen, options, content);
    }
}

int RunScript(game::LevelEditor& editor, const EditOptions& options) {
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "cannot read the script " << options.script.string() << '\n';
        return 2;
    }
    bool refused = false;
    int number = 0;
    for (std::string text; std::getline(script, text);) {
        ++number;
        const Line line = Split(text);
        if (line.command.empty() || line.command[0] == '#') continue;
        const std::optional<game::LevelEditor::Outcome> outcome = Apply(editor, line, options);
        if (!outcome) {
            std::cerr << options.script.string() << ":" << number << ": not an edit: " << text
                      << '\n';
            return 2;
        }
        std::cout << number << " " << text << ": ";
        if (outcome->done) {
            std::cout << Verdict(editor) << '\n';
        } else {
            std::cout << "refused: " << outcome->error << '\n';
            refused = true;
        }
        if (!editor.DraftError().empty()) std::cerr << editor.DraftError() << '\n';
    }
    std::cout.flush();
    return refused ? 3 : 0;
}

}  // namespace

int RunEdit(EditOptions options) {
    if (const std::optional<std::string> problem = DataDirectoryProblem(options.dataDir)) {
        std::cerr << "cannot use the data directory \"" << options.dataDir.string()
                  << "\": " << *problem << '\n';
        return 1;
    }
    if (options.levelsDir.empty())
        options.levelsDir = options.dataDir / game::MyLevelsFolder::kFolderName;
    game::ContentLoader::Result content = game::ContentLoader::Load(options.contentDir);
    if (!content.errors.empty()) {
        for (const std::string& error : content.errors) std::cerr << error << '\n';
        return 2;
    }
    game::LevelEditor editor(content.database, options.dataDir / kDraftFile);
    if (!options.levelId.empty()) {
        std::optional<game::LevelDraft> start =
            game::LevelDraft::Of(content.database, options.levelId);
        if (!start) {
            std::cerr << "no level \"" << options.levelId << "\" in the content\n";
            return 2;
        }
        (void)editor.Load(std::move(*start));
    }
    if (!options.script.empty()) {
        const int result = RunScript(editor, options);
        if (result != 0 || options.screenshot.empty()) return result;
    }
    return Show(editor, options, content.database);
}
