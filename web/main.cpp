// The game in the browser: the page has loaded the content and the fonts into the virtual
// file system and the save from the browser's storage into /data before this runs.
#include <emscripten.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/backends/web/WebLoop.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReplayRecorder.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchDetector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/Content/ContentLoader.h"
#include "game/Editor/EditorPanel.h"
#include "game/Editor/EditorSession.h"
#include "game/Editor/LevelEditor.h"
#include "game/Editor/MyLevelsFolder.h"
#include "game/InGame/GameManager.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Levels/SharedLevel.h"
#include "game/InGame/PhaseManager.h"
#include "game/Player/PlayerData.h"
#include "game/Player/SessionRecording.h"
#include "game/Scene/FlowAutoplay.h"
#include "game/Scene/MainScene.h"
#include "game/UI/Common/SaveNotice.h"
#include "game/UI/Common/ScreenshotButton.h"

namespace {

struct Game {
    std::unique_ptr<engine::Application> app;
    // Lives as long as the page, as the application it records.
    std::unique_ptr<engine::ReplayRecorder> recorder;
    game::ContentLoader::Result content;
    std::unique_ptr<game::MainScene> scene;
    game::FlowAutoplay* autoplayer{nullptr};
};

Game* running = nullptr;

// The seed the desktop's sessions start from too, so a replay of either is played alike.
constexpr std::uint32_t kRandomSeed = 1;

// The level editor, when the page was opened with ?edit: its screens take the loop in turn.
struct Editing {
    game::ContentLoader::Result content;
    std::unique_ptr<game::LevelEditor> editor;
    std::unique_ptr<game::EditorSession> session;
    // The placeholder the loop starts with, to learn the canvas's size. Kept: it is the
    // application that is current again between two of the editor's screens.
    std::unique_ptr<engine::Application> first;
    // Screens shown so far, for a test to tell the next one from the last.
    int screens{1};
};

Editing* editing = nullptr;

// Where an autoplayed run leaves its picture of each phase, for the page's tests to read.
const char* const kShotsDir = "/shots";

void ReportErrors(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& error : errors) text += error + '\n';
    EM_ASM({ Module.onNookError(UTF8ToString($0)); }, text.c_str());
}

// What the page says of where it is: the code of the level its address links to ("" for
// none), and its address without the link.
enum class PageText { LevelCode = 0, Address = 1 };

std::string Read(PageText what) {
    const int which = static_cast<int>(what);
    const int size = EM_ASM_INT({ return lengthBytesUTF8(Module.nookPageText($0)) + 1; }, which);
    std::string text(static_cast<std::size_t>(size), '\0');
    EM_ASM({ stringToUTF8(Module.nookPageText($0), $1, $2); }, which, text.data(), size);
    text.resize(static_cast<std::size_t>(size - 1));
    return text;
}

// A level shared as a link: "<the page's address>#level=<code>"; the page hands it on (a share
// sheet, or the clipboard) and shows it.
std::string ShareLevelLink(const std::string& code) {
    const std::string link = Read(PageText::Address) + "#level=" + code;
    EM_ASM({ Module.nookShareLink(UTF8ToString($0)); }, link.c_str());
    return "The level's link is at the top of the page";
}

// Levels the page asked the autoplayer to win (?autoplay=N), 0 for none.
int AutoplayLevels() {
    return EM_ASM_INT({ return Module.nookAutoplay | 0; });
}

// Whether the autoplayer leaves its pictures (not when frames are being timed: each costs one).
bool AutoplayPictures() {
    return EM_ASM_INT({ return Module.nookAutoplayPictures ? 1 : 0; }) != 0;
}

// A scripted player's touches go out to the page, which replays them as real touch events.
void RelayToPage(engine::TouchDetector::EventKind kind, engine::Vector2 position) {
    EM_ASM({ Module.nookRelay($0, $1, $2); }, static_cast<int>(kind), position.x, position.y);
}

bool Shown(const engine::View* view) {
    return view != nullptr && view->gameObject().ActiveInHierarchy() &&
           view->GetState() == engine::View::State::Visible;
}

// A button of the scene by its name in MainSceneObjects, or null when there is none.
engine::Button* NamedButton(std::string_view name) {
    const game::MainSceneObjects& objects = running->scene->Objects();
    if (name == "consentAccept") return objects.consentAccept;
    if (name == "consentPrivacy") return objects.consentPrivacy;
    if (name == "claimX2Button") return objects.claimX2Button;
    if (name == "settingsButton") return objects.settingsButton;
    if (name == "myLevelsButton") return objects.myLevelsButton;
    // "myLevelPlay1", "myLevelShare1": the buttons of the list's first row.
    for (std::size_t row = 0; row < objects.myLevelPlay.size(); ++row) {
        if (name == "myLevelPlay" + std::to_string(row + 1)) return objects.myLevelPlay[row];
        if (name == "myLevelShare" + std::to_string(row + 1)) return objects.myLevelShare[row];
    }
    if (name == "createButton" && objects.settingsView != nullptr) {
        engine::Transform* panel = objects.settingsView->transform().Find("Panel");
        engine::Transform* create = panel != nullptr ? panel->Find("Create") : nullptr;
        return create != nullptr ? create->gameObject().GetComponent<engine::Button>() : nullptr;
    }
    if (name == "shareButton" && objects.shareButton != nullptr)
        return objects.shareButton->gameObject().GetComponentInChildren<engine::Button>(true);
    return nullptr;
}

// Text as a JSON string's contents.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\') escaped += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) escaped += c;
    }
    return escaped;
}

// The name of the level in play, "" before the first.
std::string LevelName() {
    const auto& level = running->scene->Objects().phaseManager->CurrentLevelData();
    return level ? level->LevelName() : "";
}

// The last session's recording, written out whole and handed to the page to download; false
// when this session is not recorded. Only between two steps: the state digest written with it
// must be of a whole step.
bool HandOverReplay() {
    if (running == nullptr || !running->recorder || !running->recorder->Flush()) return false;
    return EM_ASM_INT({ return Module.nookSaveReplay(UTF8ToString($0)) ? 1 : 0; },
                      running->recorder->Path().c_str()) != 0;
}

// "Save replay" is pressed during a step: the recording is handed over once it is done.
bool SaveReplay() {
    if (running == nullptr || !running->recorder) return false;
    EM_ASM({
        setTimeout(
            function() { Module._NookSaveReplay(); }, 0);
    });
    return true;
}

// The editor's next screen once the one running has quit: its edit is done between frames.
void NextEditorScreen() {
    game::EditorSession& session = *editing->session;
    if (!session.App().QuitRequested()) return;
    if (!session.Next()) return;
    engine::WebLoop::Switch(session.App());
    ++editing->screens;
    if (session.Playing()) session.App().Input().SetRelay(RelayToPage);
}

// The editor in place of the game: no thread to hand the verdict to, so it is sliced.
void StartEditor() {
    editing = new Editing;
    editing->content = game::ContentLoader::Load("/content");
    if (!editing->content.errors.empty()) {
        ReportErrors(editing->content.errors);
        return;
    }
    engine::Application::Options settings;
    settings.persistentDataPath = "/data";
    editing->first = std::make_unique<engine::Application>(std::move(settings));
    engine::WebLoop::Options loop;
    loop.beforeFrame = NextEditorScreen;
    if (!engine::WebLoop::Start(*editing->first, loop)) {
        ReportErrors({"This browser cannot show the game: it has no WebGL2."});
        return;
    }
    const std::filesystem::path data = "/data";
    editing->editor =
        std::make_unique<game::LevelEditor>(editing->content.database, data / "editor-draft.json");
    game::EditorSession::Options options;
    options.contentDir = "/content";
    options.dataDir = data;
    options.levelsDir = data / game::MyLevelsFolder::kFolderName;
    options.fontDir = "/fonts";
    options.screenSize = editing->first->ScreenSize();
    options.verdicts = game::EditorSession::Verdicts::Sliced;
    options.autoplayPlayed = AutoplayLevels() > 0;
    editing->session =
        std::make_unique<game::EditorSession>(editing->content.database, *editing->editor, options);
    engine::WebLoop::Switch(editing->session->App());
    EM_ASM({ Module.nookReportStore(); });
}

// A button of the editor's screen by its caption, or null.
engine::Button* EditorButton(std::string_view caption) {
    if (editing == nullptr || !editing->session || editing->session->Playing()) return nullptr;
    engine::GameObject* object = editing->session->App().GetScene().Find(caption);
    return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

// What the page's tests read of the editor: its level, the live panel, and the longest frame
// the sliced verdict took.
extern "C" EMSCRIPTEN_KEEPALIVE const char* NookEditorState() {
    static std::string state;
    if (editing == nullptr || !editing->session) return "{}";
    const game::EditorSession& session = *editing->session;
    const game::EditorPanel* panel = session.Panel();
    state = "{\"screen\":" + std::to_string(editing->screens) +
            ",\"playing\":" + std::string(session.Playing() ? "true" : "false") +
            ",\"items\":" + std::to_string(session.Editor().Draft().items.size()) + ",\"name\":\"" +
            Escaped(session.Editor().Draft().name) + "\",\"status\":\"" +
            Escaped(session.Status()) +
            "\",\"ready\":" + (panel != nullptr && panel->Ready() ? "true" : "false") +
            ",\"panel\":\"" + Escaped(panel != nullptr ? panel->Shown() : "") +
            "\",\"longestSliceMs\":" +
            std::to_string(panel != nullptr ? panel->LongestSlice().count() / 1000.0 : 0.0) +
            ",\"slices\":" + std::to_string(panel != nullptr ? panel->Slices() : 0) + "}";
    return state.c_str();
}

// The page says whether the browser stores the save ("" when it does, else what to tell the
// player).
extern "C" EMSCRIPTEN_KEEPALIVE void NookStoreProblem(const char* problem) {
    if (running != nullptr) game::PlayerData::Instance().SetStoreProblem(problem);
}

// What the page's tests read: where the player is, and whether the consent screen is up.
extern "C" EMSCRIPTEN_KEEPALIVE const char* NookState() {
    static std::string state;
    if (running == nullptr || !running->scene) return "{}";
    const game::PlayerData& player = game::PlayerData::Instance();
    const game::MainSceneObjects& objects = running->scene->Objects();
    state = "{\"level\":" + std::to_string(player.CurrentLevelIndex) +
            ",\"coins\":" + std::to_string(player.Coins) +
            ",\"consent\":" + (Shown(objects.consentView) ? "true" : "false") +
            ",\"town\":" + (Shown(objects.townView) ? "true" : "false") +
            ",\"phase\":" + std::to_string(static_cast<int>(objects.phaseManager->CurrentPhase())) +
            ",\"pixelRatio\":" + std::to_string(running->app->PixelRatio()) + ",\"levelsWon\":" +
            std::to_string(running->autoplayer ? running->autoplayer->LevelsWon() : 0) +
            ",\"levelName\":\"" + Escaped(LevelName()) +
            "\",\"outsideList\":" + (objects.phaseManager->OutsideList() ? "true" : "false") +
            ",\"saveProblem\":\"" + Escaped(player.SaveProblem()) +
            "\",\"saveNotice\":" + (objects.saveNotice->Shown() ? "true" : "false") + "}";
    return state.c_str();
}

// Where a named button's centre is, in the canvas's pixels from its top-left, and whether a
// tap there would press it now, for a test's tap.
extern "C" EMSCRIPTEN_KEEPALIVE const char* NookButton(const char* name) {
    static std::string where;
    const engine::Application* app = editing != nullptr && editing->session
                                         ? &editing->session->App()
                                     : running != nullptr && running->scene ? running->app.get()
                                                                            : nullptr;
    if (app == nullptr) return "{}";
    const engine::Button* button = editing != nullptr ? EditorButton(name) : NamedButton(name);
    if (button == nullptr) return "{}";
    const auto corners = engine::RectTransform::Of(button->gameObject()).WorldCorners();
    const engine::Vector2 centre((corners[0] + corners[2]) * 0.5f);
    const float height = static_cast<float>(app->ScreenSize().y);
    const bool usable = button->gameObject().ActiveInHierarchy() && button->IsInteractable();
    where = "{\"x\":" + std::to_string(centre.x) + ",\"y\":" + std::to_string(height - centre.y) +
            ",\"usable\":" + (usable ? "true" : "false") + "}";
    return where.c_str();
}

// Hands the recording over, as "Save replay" in the settings does once its step is done.
extern "C" EMSCRIPTEN_KEEPALIVE int NookSaveReplay() {
    return HandOverReplay() ? 1 : 0;
}

// The scripted player stops where it is, so a test can take over from there.
extern "C" EMSCRIPTEN_KEEPALIVE void NookStopAutoplay() {
    if (running != nullptr && running->autoplayer != nullptr)
        running->autoplayer->SetEnabled(false);
}

// Called by the page inside the player's first touch, the one moment a page may start sound.
extern "C" EMSCRIPTEN_KEEPALIVE void NookStartAudio() {
    if (running != nullptr && running->scene) running->scene->StartAudio();
}

// Whether the page was opened to make a level (?edit).
bool EditorAsked() {
    return EM_ASM_INT({ return Module.nookEdit ? 1 : 0; }) != 0;
}

int main() {
    if (EditorAsked()) {
        StartEditor();
        return 0;
    }
    auto* game = new Game;
    game->content = game::ContentLoader::Load("/content");
    if (!game->content.errors.empty()) {
        ReportErrors(game->content.errors);
        return 0;
    }
    // A link to a level that cannot be played is refused before anything else happens: no
    // frame, no save read or written.
    std::shared_ptr<const game::LevelData> linked;
    if (const std::string code = Read(PageText::LevelCode); !code.empty()) {
        const game::SharedLevel shared = game::SharedLevel::Open(code, game->content.database);
        if (!shared.level) {
            EM_ASM({ Module.onNookLevelRefused(UTF8ToString($0)); }, shared.error.c_str());
            return 0;
        }
        linked = shared.level;
    }
    engine::Application::Options settings;
    settings.persistentDataPath = "/data";
    settings.randomSeed = kRandomSeed;
    game->app = std::make_unique<engine::Application>(std::move(settings));
    engine::Application& app = *game->app;
    app.SetScreenSize({540, 960});
    const int autoplayLevels = AutoplayLevels();
    engine::WebLoop::Options loop;
    loop.fixedStep = autoplayLevels > 0;
    // The loop first: the scene is built for the canvas's real size.
    if (!engine::WebLoop::Start(app, loop)) {
        ReportErrors({"This browser cannot show the game: it has no WebGL2."});
        return 0;
    }
    game::MainScene::Options options;
    options.contentDir = "/content";
    options.fontDir = "/fonts";
    options.audioOnFirstTap = true;
    options.shareLevel = ShareLevelLink;
    // Taken for the canvas's real size, before the game touches the save.
    const engine::ReplayHeader header =
        game::SessionRecording::HeaderFor(app, options.contentDir, kRandomSeed);
    std::string problem;
    game->recorder = game::SessionRecording::Start(app, header, {}, problem);
    // The game goes on unrecorded when its recording cannot be made.
    if (!problem.empty()) engine::Log::Warning("[Replay] " + problem);
    options.saveReplay = [] { return SaveReplay(); };
    // The page opens again as the editor; the save is written back as the page is left.
    options.openEditor = [] { EM_ASM({ location.search = '?edit'; }); };
    std::vector<std::string> errors;
    game->scene = game::MainScene::Build(app, game->content.database, options, errors);
    if (!game->scene) {
        emscripten_cancel_main_loop();  // nothing to draw
        ReportErrors(errors);
        return 0;
    }
    if (linked) {
        game->scene->Objects().gameManager->PlayOutsideList(linked);
        // Played now; a reload of the page goes on with the player's own game.
        EM_ASM(
            { history.replaceState(null, document.title, location.pathname + location.search); });
    }
    if (autoplayLevels > 0) {
        std::filesystem::path shots;
        if (AutoplayPictures()) {
            shots = kShotsDir;
            std::error_code ignored;
            std::filesystem::create_directories(shots, ignored);
        }
        game->autoplayer = &app.GetScene()
                                .CreateGameObject("FlowAutoplay")
                                .AddComponent<game::FlowAutoplay>(
                                    game->scene->Objects(),
                                    game::FlowAutoplay::Options{autoplayLevels, shots, false});
        app.Input().SetRelay(RelayToPage);
    }
    running = game;
    EM_ASM({ Module.nookReportStore(); });
    return 0;
}
