/*
 * Times how long the game's own screens take to draw. Each benchmark loads the content, builds the
 * main scene on an empty save directory and steps it undrawn, with the autoplayer at the controls,
 * until Showing recognises the wanted screen. The autoplay is then switched off, some frames are
 * drawn to settle, and the timed loop steps, checks and draws. The step and render lambdas share
 * the app, the frame counter and the list of UI build times, so settling and timed frames take the
 * same path.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchTime.h"
#include "engine/backends/sdl/GlWindow.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/services/ads/LocalAdView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/View.h"
#include "game/Content/ContentLoader.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/PhaseManager.h"
#include "game/Scene/DecorationAutoplay.h"
#include "game/Scene/FlowAutoplay.h"
#include "game/Scene/MainScene.h"

namespace game {
namespace {

// Game time moves by this fixed step however long a frame really takes, so the drive limit below
// is 18,000 steps, or five minutes of play.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Enough for the autoplayer to reach any screen of the first level.
constexpr int kMaxDriveFrames = 60 * 300;
// Drawn before timing: uploads, a view's fade-in, the win caption landing.
constexpr int kSettleFrames = 30;

enum class Screen { Town, Design, HeldItem, Win, Ad };

// A null view counts as not visible, and so does one whose object is active while its state is
// anything but Visible.
bool Visible(const engine::View* view) {
    return view != nullptr && view->gameObject().ActiveInHierarchy() &&
           view->GetState() == engine::View::State::Visible;
}

// Whether `screen` is what the player sees now.
bool Showing(Screen screen, const MainSceneObjects& objects) {
    const Phase phase = objects.phaseManager->CurrentPhase();
    const engine::LocalAdView* ad = objects.adNetwork->View();
    // Worked out before the switch because two screens need it: Win requires that no ad covers it,
    // while Ad accepts one in whatever phase it comes up.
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
            return phase == Phase::LevelCompleted && Visible(objects.winView) && !adUp;
        case Screen::Ad:
            return adUp;
    }
    // Reached only by a value outside the enumerators; each case above returns.
    return false;
}

// The real game at 1280 x 720 offscreen, played by its autoplayer through a fresh save until
// `screen` shows, then left alone on it (a held item's finger keeps moving) while frames are
// timed until the GPU is done. Each frame is paired with a bare clear of the same window, the
// reference its ratios are given against.
void BM_MainSceneScreen(benchmark::State& state, Screen screen) {
    // Declared before the renderer and so destroyed after it, which keeps the GL context in place
    // while the renderer goes away.
    const auto context = engine::GlWindow::Create(
        {.width = 1280, .height = 720, .title = "bench", .offscreen = true});
    if (!context) {
        state.SkipWithError("no offscreen GL ES 3 context");
        return;
    }
    const auto renderer = engine::SceneRenderer::Create();
    const ContentLoader::Result content = ContentLoader::Load(NOOK_CONTENT_DIR);
    if (!content.errors.empty()) {
        state.SkipWithError(content.errors.front().c_str());
        return;
    }
    // The process id keeps benchmarks running at the same time apart. Benchmarks within one
    // process share the path, so it is emptied first; otherwise progress saved for one screen
    // could carry over into the next.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("nook-bench-screens-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    engine::Application::Options settings;
    settings.persistentDataPath = dataDir;
    engine::Application app(std::move(settings));
    app.SetScreenSize(context->DrawableSize());
    MainScene::Options sceneOptions;
    sceneOptions.contentDir = NOOK_CONTENT_DIR;
    sceneOptions.fontDir = NOOK_FONT_DIR;
    std::vector<std::string> errors;
    const auto scene = MainScene::Build(app, content.database, sceneOptions, errors);
    if (!scene) {
        state.SkipWithError(errors.empty() ? "no main scene" : errors.front().c_str());
        return;
    }
    const MainSceneObjects& objects = scene->Objects();
    auto& autoplayer =
        app.GetScene()
            .CreateGameObject("FlowAutoplay")
            .AddComponent<FlowAutoplay>(objects, FlowAutoplay::Options{1, {}, false});

    int driven = 0;
    // The screen is tested before each step, so the loop stops on the very frame that first shows
    // it. Nothing is rendered on the way.
    for (; driven < kMaxDriveFrames && !Showing(screen, objects); ++driven) app.Step(kFrameSeconds);
    if (driven == kMaxDriveFrames) {
        state.SkipWithError("the autoplayer never reached the screen");
        return;
    }
    // From here on nothing may tap its way off the screen. The decorating autoplayer is looked up
    // by type, as it may not be in the scene.
    autoplayer.SetEnabled(false);
    if (auto* decorator = app.GetScene().FindObjectOfType<DecorationAutoplay>())
        decorator->SetEnabled(false);
    engine::TouchDetector& input = app.Input();
    // A copy taken before any release or move; the held item's movement is measured from this
    // fixed point, so it cannot drift.
    const engine::Vector2 finger = input.CurrentTouch().position;
    // A tap the autoplayer left down would be held on a button; the held item keeps its finger.
    if (screen != Screen::HeldItem && input.Active()) input.PointerUp(finger);
    int frame = 0;
    const auto step = [&] {
        if (screen == Screen::HeldItem) {
            // A few pixels to and fro, so the footprint under the item is looked up each frame.
            const float offset = static_cast<float>(frame % 8 < 4 ? frame % 4 : 4 - frame % 4);
            input.PointerMove(finger + engine::Vector2{offset * 3.0f, offset * 2.0f});
        }
        ++frame;
        app.Step(kFrameSeconds);
    };
    std::vector<double> uiBuilds;
    // The UI lists are collected anew for each frame, and their build time is recorded apart while
    // still counting towards the whole frame.
    const auto render = [&] {
        const engine::BenchClock::time_point start = engine::BenchClock::now();
        const std::vector<const engine::UiDrawList*> lists =
            engine::Canvas::CollectDrawLists(app.GetScene());
        uiBuilds.push_back(engine::Milliseconds(engine::BenchClock::now() - start));
        renderer->Render(app.GetScene(), lists);
    };
    for (int settle = 0; settle < kSettleFrames; ++settle) {
        step();
        render();
    }
    // Waits out the GPU work of the settling frames so that the first timed frame does not pay for
    // it, then drops their UI samples, which render also recorded.
    context->Finish();
    uiBuilds.clear();

    std::vector<double> frames;
    std::vector<double> clears;
    int drawCalls = 0;
    for (auto _ : state) {
        // Game logic runs before the clock starts, so the result covers only building the UI lists
        // and rendering.
        step();
        if (!Showing(screen, objects)) {
            state.SkipWithError("the screen went away while it was timed");
            // Leaves the loop rather than the function, so the save directory is still removed.
            break;
        }
        const engine::BenchClock::time_point start = engine::BenchClock::now();
        render();
        // GL only queues commands; without this wait the end time would mark their submission, not
        // their completion.
        context->Finish();
        const engine::BenchClock::time_point end = engine::BenchClock::now();
        drawCalls = std::max(drawCalls, renderer->Stats().drawCalls);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frames.push_back(engine::Milliseconds(end - start));

        // Cleared right after its frame, so that a slow spell of the machine weighs on both. This
        // time is not part of the iteration's.
        const engine::BenchClock::time_point clearStart = engine::BenchClock::now();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        context->Finish();
        clears.push_back(engine::Milliseconds(engine::BenchClock::now() - clearStart));
    }
    std::filesystem::remove_all(dataDir);
    // Percentile indexes into its samples, so it must not be given an empty list, as happens when
    // the screen goes away on the first timed step.
    if (frames.empty()) return;
    const double median = engine::Percentile(frames, 0.5);
    // With 120 samples this is the sorted value at index 113 (0.95 * 119 + 0.5, cut down), and the
    // median is the one at index 60.
    const double p95 = engine::Percentile(frames, 0.95);
    const double clearMedian = engine::Percentile(clears, 0.5);
    const double clearP95 = engine::Percentile(clears, 0.95);
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = p95;
    state.counters["draw_calls"] = drawCalls;
    // Of the frame: laying out the canvases and building their lists.
    state.counters["ui_build_median_ms"] = engine::Percentile(uiBuilds, 0.5);
    state.counters["clear_median_ms"] = clearMedian;
    state.counters["clear_p95_ms"] = clearP95;
    // A quotient of two medians, not the median of the frame-by-frame quotients.
    state.counters["median_x_clear"] = median / clearMedian;
    state.counters["p95_x_clear"] = p95 / clearP95;
}
// The fixed iteration count gives each screen's percentiles the same number of samples.
BENCHMARK_CAPTURE(BM_MainSceneScreen, town, Screen::Town)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_MainSceneScreen, design, Screen::Design)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_MainSceneScreen, held_item, Screen::HeldItem)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_MainSceneScreen, win, Screen::Win)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_MainSceneScreen, ad, Screen::Ad)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
}  // namespace game
