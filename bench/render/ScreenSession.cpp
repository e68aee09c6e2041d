/*
 * Brings the game to one of several screens in an offscreen window and hands out the time of
 * single frames drawn there. `Open` makes the context and then lets `Drive` load the content,
 * build the scene, step the autoplayer until `Showing` agrees, and settle. After that each `Frame`
 * steps the game, checks that the screen is still up and times the drawing, while `Clear` gives a
 * reference time in the same context. `Render` also records how long the interface's lists took,
 * and the settling frames are removed from that record.
 */
#include "ScreenSession.h"

#include <GLES3/gl3.h>
#include <unistd.h>

#include <algorithm>

#include "BenchTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/services/ads/LocalAdView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/View.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/PhaseManager.h"
#include "game/Scene/DecorationAutoplay.h"
#include "game/Scene/FlowAutoplay.h"

namespace game {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Enough for the autoplayer to reach any screen of the first level.
constexpr int kMaxDriveFrames = 60 * 300;
// Drawn before timing: uploads, a view's fade-in, the win caption landing.
constexpr int kSettleFrames = 30;

// A view that is active but still fading does not count, so driving goes on until the fade is
// over.
bool Visible(const engine::View* view) {
    return view != nullptr && view->gameObject().ActiveInHierarchy() &&
           view->GetState() == engine::View::State::Visible;
}

// Whether `screen` is what the player sees now.
bool Showing(Screen screen, const MainSceneObjects& objects) {
    const Phase phase = objects.phaseManager->CurrentPhase();
    // The ad view can be null, so it is tested before its object is asked for.
    const engine::LocalAdView* ad = objects.adNetwork->View();
    const bool adUp = ad != nullptr && ad->gameObject().ActiveInHierarchy();
    switch (screen) {
        case Screen::Town:
            return phase == Phase::Town && Visible(objects.townView);
        case Screen::Design:
            return phase == Phase::ChoosingRoomDesign && Visible(objects.designView);
        case Screen::HeldItem:
            // Picked from the storage and over the room's grid.
            return phase == Phase::Decoration && objects.itemsController->HeldItem() != nullptr &&
                   objects.itemsController->CurrentGridCube() != nullptr;
        case Screen::Win:
            // The win view can be visible with an ad up, and that moment belongs to `Screen::Ad`,
            // which looks at the ad alone whatever the phase.
            return phase == Phase::LevelCompleted && Visible(objects.winView) && !adUp;
        case Screen::Ad:
            return adUp;
    }
    return false;
}

}  // namespace

std::unique_ptr<ScreenSession> ScreenSession::Open(const Options& options, std::string& error) {
    auto context = engine::GlWindow::Create(
        {.width = options.size.x, .height = options.size.y, .title = "bench", .offscreen = true});
    if (!context) {
        error = "no offscreen GL ES 3 context";
        return nullptr;
    }
    // The path is the same for every session of a process, so keep one alive at a time: opening a
    // second empties the directory the first is using.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("nook-bench-screens-" + std::to_string(getpid()));
    // The constructor is private, which rules out `std::make_unique`.
    std::unique_ptr<ScreenSession> session(
        new ScreenSession(options.screen, dataDir, std::move(context)));
    // On failure the half-built session is destroyed here, and its destructor removes the data
    // directory.
    if (!session->Drive(options.level, error)) return nullptr;
    return session;
}

ScreenSession::ScreenSession(Screen screen, std::filesystem::path dataDir,
                             std::unique_ptr<engine::GlWindow> context)
    : _screen(screen), _dataDir(std::move(dataDir)), _context(std::move(context)) {
    // Emptied before `Drive` creates the application on it, so the game finds no earlier save.
    std::filesystem::remove_all(_dataDir);
}

ScreenSession::~ScreenSession() {
    // The overload taking an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

bool ScreenSession::Drive(const std::string& level, std::string& error) {
    _renderer = engine::SceneRenderer::Create();
    _content = ContentLoader::Load(NOOK_CONTENT_DIR);
    if (!_content.errors.empty()) {
        error = _content.errors.front();
        return false;
    }
    engine::Application::Options settings;
    settings.persistentDataPath = _dataDir;
    _app = std::make_unique<engine::Application>(std::move(settings));
    // Set before the scene is built, and from the drawable, whose pixels can differ from the
    // window size requested.
    _app->SetScreenSize(_context->DrawableSize());
    MainScene::Options sceneOptions;
    sceneOptions.contentDir = NOOK_CONTENT_DIR;
    sceneOptions.fontDir = NOOK_FONT_DIR;
    if (!level.empty()) {
        const auto found = _content.database.levels.find(level);
        if (found == _content.database.levels.end()) {
            error = "no level \"" + level + "\" in the content";
            return false;
        }
        sceneOptions.levelForDebug = found->second;
    }
    std::vector<std::string> errors;
    _scene = MainScene::Build(*_app, _content.database, sceneOptions, errors);
    if (!_scene) {
        error = errors.empty() ? "no main scene" : errors.front();
        return false;
    }
    const MainSceneObjects& objects = _scene->Objects();
    auto& autoplayer =
        _app->GetScene()
            .CreateGameObject("FlowAutoplay")
            .AddComponent<FlowAutoplay>(objects, FlowAutoplay::Options{1, {}, false});
    int driven = 0;
    // Tested before each step, so driving stops on the first frame that shows the screen. Using up
    // all the steps is reported as a failure.
    for (; driven < kMaxDriveFrames && !Showing(_screen, objects); ++driven)
        _app->Step(kFrameSeconds);
    if (driven == kMaxDriveFrames) {
        error = "the autoplayer never reached the screen";
        return false;
    }
    // Both autoplayers must stop here, or they would play on and leave the screen while it is
    // timed.
    autoplayer.SetEnabled(false);
    if (auto* decorator = _app->GetScene().FindObjectOfType<DecorationAutoplay>())
        decorator->SetEnabled(false);
    engine::TouchDetector& input = _app->Input();
    // Kept as the fixed point that `Step` moves a held item around, and as the place where any
    // other screen's touch is released.
    _finger = input.CurrentTouch().position;
    // A tap the autoplayer left down would be held on a button; the held item keeps its finger.
    if (_screen != Screen::HeldItem && input.Active()) input.PointerUp(_finger);
    for (int settle = 0; settle < kSettleFrames; ++settle) {
        Step();
        Render();
    }
    // `Render` does not wait for the GPU, so the settling work still queued is finished here and
    // not charged to the first timed frame.
    _context->Finish();
    _uiBuilds.clear();
    return true;
}

void ScreenSession::Step() {
    if (_screen == Screen::HeldItem) {
        // A few pixels to and fro, so the footprint under the item is looked up each frame.
        const float offset = static_cast<float>(_frame % 8 < 4 ? _frame % 4 : 4 - _frame % 4);
        _app->Input().PointerMove(_finger + engine::Vector2{offset * 3.0f, offset * 2.0f});
    }
    ++_frame;
    _app->Step(kFrameSeconds);
}

// Adds one entry to `_uiBuilds` per call, covering the processor's time for the lists and not
// their drawing. The caller finishes the context when it needs the GPU's share.
void ScreenSession::Render() {
    const engine::BenchClock::time_point start = engine::BenchClock::now();
    const std::vector<const engine::UiDrawList*> lists =
        engine::Canvas::CollectDrawLists(_app->GetScene());
    _uiBuilds.push_back(engine::Milliseconds(engine::BenchClock::now() - start));
    _renderer->Render(_app->GetScene(), lists);
}

double ScreenSession::Frame() {
    Step();
    // Checked after the step, which is what can end the screen, and before drawing, so a lost
    // screen adds neither a time nor a list entry.
    if (!Showing(_screen, _scene->Objects())) return -1.0;
    const engine::BenchClock::time_point start = engine::BenchClock::now();
    Render();
    _context->Finish();
    const engine::BenchClock::time_point end = engine::BenchClock::now();
    // The highest count of the timed frames is kept, so a frame that draws less does not lower it.
    _drawCalls = std::max(_drawCalls, _renderer->Stats().drawCalls);
    return engine::Milliseconds(end - start);
}

double ScreenSession::Clear() {
    const engine::BenchClock::time_point start = engine::BenchClock::now();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Without this wait the clock would cover little more than issuing the clear; a frame ends
    // with the same wait, which makes the two comparable.
    _context->Finish();
    return engine::Milliseconds(engine::BenchClock::now() - start);
}

}  // namespace game
