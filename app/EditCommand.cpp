/*
 * Runs the level editor either from a script of edits or on screen, both working on one
 * LevelEditor. A script line is split into words, applied to the editor and answered with a
 * verdict on the draft as it then stands. An edit the editor refuses is remembered and the script
 * goes on, while a line that is no edit ends it. The screen follows a script only if the script
 * met no refusal and a picture was asked for. The data directory is checked before all else, since
 * the draft is kept there.
 */
#include "app/EditCommand.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/DataDirectory.h"
#include "app/LevelCheck.h"
#include "engine/backends/sdl/GameLoop.h"
#include "game/Content/ContentLoader.h"
#include "game/Content/LevelCode.h"
#include "game/Editor/EditorSession.h"
#include "game/Editor/LevelEditor.h"
#include "game/Editor/MyLevelsFolder.h"
#include "game/InGame/Solver/LevelVerdict.h"

namespace {

constexpr const char* kDraftFile = "editor-draft.json";
// Enough for the room and the storage platform to settle before an offscreen picture.
constexpr int kScreenshotFrames = 90;

// The verdict on the level as it stands, as the live panel shows it.
std::string Verdict(const game::LevelEditor& editor) {
    const game::LevelDraft::Built& built = editor.Built();
    // Counts on Built giving at least one problem whenever it gives no level.
    if (!built.level) return "not a level yet: " + built.problems.front();
    // The seed comes from the id the name would be saved under, so an unchanged draft gets the
    // same verdict each time.
    const std::string id = game::MyLevelsFolder::IdFromName(editor.Draft().name);
    return game::LevelVerdict::Judge(*built.level, LevelCheck::kCarefulPlayOuts,
                                     game::LevelVerdict::SeedOf(id))
        .Summary();
}

// Digits only, so "-1", "+1" and "1a" give nothing. Six digits at most keeps stoul within range,
// so it cannot throw: "999999" passes and "1000000" does not.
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

// Keeps the arguments twice, because a name may hold spaces: "name Blue Room" gives the command
// "name", the words "Blue" and "Room", and the rest "Blue Room". A blank line leaves all three
// empty.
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
    // Each command is matched together with its number of words, so "room" alone or "undo 2" falls
    // through to the end and counts as no edit.
    if (line.command == "room" && w.size() == 1) return editor.ChooseRoom(w[0]);
    if (line.command == "add" && (w.size() == 1 || w.size() == 2))
        return editor.AddItem(w[0], w.size() == 2 ? w[1] : "");
    // Only the form of the index is checked here. "remove x" is not an edit and ends the script,
    // while "remove 999" is handed to the editor to judge.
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
        // Saving asks for a proof, not the play-outs of the live verdict: nothing is written
        // unless the solver finishes with Solved, so a level it cannot decide is refused as well.
        const game::LevelVerdict verdict = game::LevelVerdict::Prove(*built.level);
        if (verdict.outcome != game::SolveOutcome::Solved) return Outcome{false, verdict.Refusal()};
        const game::MyLevelsFolder::Saved saved =
            game::MyLevelsFolder::Save(editor.Draft(), options.levelsDir, options.contentDir);
        if (!saved.error.empty()) return Outcome{false, saved.error};
        std::cout << "saved " << saved.id << " in " << options.levelsDir.string() << '\n';
        const game::LevelCode::Encoded code = game::LevelCode::Encode(editor.Draft());
        // The code is an extra. A draft that has none is still saved and counts as done.
        if (!code.code.empty()) std::cout << "code " << code.code << '\n';
        return Outcome{true, ""};
    }
    return std::nullopt;
}

// The editor on screen, in a window, played by hand; offscreen, one picture of it.
int Show(game::LevelEditor& editor, const EditOptions& options,
         const game::ContentDatabase& content) {
    engine::GameLoop::Options loop;
    // Without a display the editor goes offscreen even when that was not asked for.
    loop.headless = options.headless || !engine::GameLoop::HasDisplay();
    loop.screenshot = options.screenshot;
    loop.windowSize = {options.windowWidth, options.windowHeight};
    loop.title = "Nook editor";
    // Only the offscreen run is limited in frames; nobody is there to close it.
    if (loop.headless) loop.frames = kScreenshotFrames;
    std::unique_ptr<engine::GameLoop> window = engine::GameLoop::Open(loop);
    if (!window) return 1;
    game::EditorSession::Options settings;
    settings.contentDir = options.contentDir;
    settings.dataDir = options.dataDir;
    settings.levelsDir = options.levelsDir;
    settings.fontDir = NOOK_FONT_DIR;
    settings.screenSize = loop.windowSize;
    settings.carefulPlayOuts = LevelCheck::kCarefulPlayOuts;
    // Offscreen the picture is taken after a few frames, so the verdict is there before.
    settings.verdicts =
        loop.headless ? game::EditorSession::Verdicts::Now : game::EditorSession::Verdicts::Worker;
    game::EditorSession session(content, editor, std::move(settings));
    if (session.Panel() == nullptr) return 2;
    // A window is run again for as long as the session has something next; offscreen, one run is
    // the whole job.
    for (;;) {
        const int result = window->Run(session.App());
        if (loop.headless || !session.Next()) return result;
    }
}

// Returns 2 at once for an unreadable script or a line that is no edit, leaving the edits before
// it applied. Refused edits let the script continue and turn the final result into 3.
int RunScript(game::LevelEditor& editor, const EditOptions& options) {
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "cannot read the script " << options.script.string() << '\n';
        return 2;
    }
    bool refused = false;
    int number = 0;
    for (std::string text; std::getline(script, text);) {
        // Counted before blank lines and comments are skipped, so the numbers match the script as
        // a text editor shows it.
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
        // Trouble with the draft goes to stderr and does not change the result.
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
    // Filled in here because the default depends on the data directory; Show and RunScript both
    // need it set.
    if (options.levelsDir.empty())
        options.levelsDir = options.dataDir / game::MyLevelsFolder::kFolderName;
    game::ContentLoader::Result content = game::ContentLoader::Load(options.contentDir);
    // Stricter than the generator of levels: one problem anywhere in the content keeps the editor
    // from opening.
    if (!content.errors.empty()) {
        for (const std::string& error : content.errors) std::cerr << error << '\n';
        return 2;
    }
    // The editor refers to the database for its items and rooms, so the load result stays in this
    // function until the editor is done.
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
        // A script alone ends here. One that went through with a screenshot path goes on to Show,
        // which pictures the level the script made.
        if (result != 0 || options.screenshot.empty()) return result;
    }
    return Show(editor, options, content.database);
}
