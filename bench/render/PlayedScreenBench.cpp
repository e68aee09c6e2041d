/*
 * Plays the game offscreen up to a chosen moment and times frames there under the benchmark
 * library's manual clock. Building a `PlayedScreen` makes the window, loads content, starts the
 * application on an empty data directory and steps it until the caller's predicate holds; a
 * failure is left in `problem`, which a benchmark checks before touching anything else. Both
 * benchmarks then draw settling frames that are not kept, time their iterations up to the GPU's
 * finish and hand the samples to `Report`. One counts the game's step in its frame time, the other
 * steps outside the clock.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchTime.h"
#include "engine/backends/sdl/GlWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/gl/SceneRenderer.h"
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

constexpr float kFrameSeconds = 1.0f / 60.0f;
// The limit is in steps, not wall time: 18,000 steps of 1/60 s are five minutes of game time,
// however fast they run.
constexpr int kMaxDriveFrames = 60 * 300;
constexpr int kSettleFrames = 30;

// The real game in an offscreen window of its own, on one level (or the list's first), played
// by its autoplayer from a fresh save until `reached` holds, then left alone there.
class PlayedScreen {
public:
    using Reached = std::function<bool(const MainSceneObjects&)>;

    // Empty `problem` when the screen was reached.
    PlayedScreen(engine::Vector2Int size, const char* levelId, const Reached& reached) {
        // The window comes first because the renderer created below makes its GL objects in this
        // context.
        _context = engine::GlWindow::Create(
            {.width = size.x, .height = size.y, .title = "bench", .offscreen = true});
        if (!_context) {
            problem = "no offscreen GL ES 3 context";
            return;
        }
        renderer = engine::SceneRenderer::Create();
        _content = ContentLoader::Load(NOOK_CONTENT_DIR);
        if (!_content.errors.empty()) {
            problem = _content.errors.front();
            return;
        }
        MainScene::Options sceneOptions;
        sceneOptions.contentDir = NOOK_CONTENT_DIR;
        sceneOptions.fontDir = NOOK_FONT_DIR;
        // With a null id `levelForDebug` keeps its default, and the game starts from the level
        // list.
        if (levelId != nullptr) {
            const auto level = _content.database.levels.find(levelId);
            if (level == _content.database.levels.end()) {
                problem = "no such level in the content";
                return;
            }
            sceneOptions.levelForDebug = level->second;
        }
        // The process id keeps two benchmark processes apart, but two of these alive in one
        // process would share the directory, and the second would wipe the first's save.
        _dataDir = std::filesystem::temp_directory_path() /
                   ("nook-bench-played-" + std::to_string(getpid()));
        // Whatever an earlier run left under the same id goes before the application is given the
        // path, so the save starts out fresh.
        std::filesystem::remove_all(_dataDir);
        engine::Application::Options settings;
        settings.persistentDataPath = _dataDir;
        app = std::make_unique<engine::Application>(std::move(settings));
        // The layout follows the drawable's real pixels, which can differ from the size asked for,
        // and has to be known before the scene is built.
        app->SetScreenSize(_context->DrawableSize());
        std::vector<std::string> errors;
        _scene = MainScene::Build(*app, _content.database, sceneOptions, errors);
        if (!_scene) {
            problem = errors.empty() ? "no main scene" : errors.front();
            return;
        }
        // The scene owns the component; the reference is kept just to switch it off once the
        // screen is reached.
        auto& autoplayer =
            app->GetScene()
                .CreateGameObject("FlowAutoplay")
                .AddComponent<FlowAutoplay>(Objects(), FlowAutoplay::Options{1, {}, false});
        int driven = 0;
        // The predicate is asked before each step, so the game stops on the first frame where it
        // holds and is not carried past it.
        for (; driven < kMaxDriveFrames && !reached(Objects()); ++driven) app->Step(kFrameSeconds);
        if (driven == kMaxDriveFrames) {
            problem = "the autoplayer never reached the screen";
            return;
        }
        // Left enabled, the autoplayers would go on playing and leave the screen under test. The
        // decoration one is looked up because it need not exist by now.
        autoplayer.SetEnabled(false);
        if (auto* decorator = app->GetScene().FindObjectOfType<DecorationAutoplay>())
            decorator->SetEnabled(false);
    }
    ~PlayedScreen() {
        // Before the context: the renderer's GL objects go while it is still there.
        _scene.reset();
        app.reset();
        renderer.reset();
        std::filesystem::remove_all(_dataDir);
    }
    PlayedScreen(const PlayedScreen&) = delete;
    PlayedScreen& operator=(const PlayedScreen&) = delete;

    // Valid only when `problem` is empty: the early returns of the constructor leave `_scene`
    // null.
    [[nodiscard]] const MainSceneObjects& Objects() const { return _scene->Objects(); }

    // The interface's lists and the draw, until the GPU is done.
    void Render() {
        // Finishing inside this call makes a clock around it cover the GPU's work and not just the
        // queuing of commands.
        renderer->Render(app->GetScene(), engine::Canvas::CollectDrawLists(app->GetScene()));
        _context->Finish();
    }

    std::string problem;
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::unique_ptr<engine::Application> app;

private:
    // Members are destroyed in reverse order, so left to itself this context would go before `app`
    // and `renderer` declared above it. The destructor's explicit resets prevent that; keep them
    // when adding members that own GL objects.
    std::unique_ptr<engine::GlWindow> _context;
    ContentLoader::Result _content;
    std::filesystem::path _dataDir;
    std::unique_ptr<MainScene> _scene;
};

void Report(benchmark::State& state, const std::vector<double>& frames,
            const engine::SceneRenderer& renderer) {
    // A run skipped before its first sample has no percentiles to give.
    if (frames.empty()) return;
    state.counters["median_ms"] = engine::Percentile(frames, 0.5);
    state.counters["p95_ms"] = engine::Percentile(frames, 0.95);
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
}

// The grid cube is required as well as the item: an item in hand but not over the grid does not
// count.
bool Holding(const MainSceneObjects& objects) {
    return objects.phaseManager->CurrentPhase() == Phase::Decoration &&
           objects.itemsController->HeldItem() != nullptr &&
           objects.itemsController->CurrentGridCube() != nullptr;
}

// A whole frame (the game's step, the interface's lists, the draw) with an item held over the
// room of one level, its finger moving a few pixels each frame, so that a level with many items
// can be set against one with few. The step is given on its own: it is where the grid is asked
// about the item's footprint.
void BM_HeldItemOnLevel(benchmark::State& state, const char* levelId) {
    PlayedScreen played({1280, 720}, levelId, Holding);
    if (!played.problem.empty()) {
        state.SkipWithError(played.problem.c_str());
        return;
    }
    engine::TouchDetector& input = played.app->Input();
    // Read once, after the autoplayer has stopped, so that the offsets are taken from a fixed
    // point and the finger never drifts away.
    const engine::Vector2 finger = input.CurrentTouch().position;
    int frame = 0;
    std::vector<double> steps;
    const auto step = [&] {
        // The offset runs 0, 1, 2, 3, 4, 3, 2, 1 and repeats. At frame 6, 6 % 8 is not below 4, so
        // it is 4 - 2 = 2 and the finger sits 6 by 4 pixels from its start.
        const float offset = static_cast<float>(frame % 8 < 4 ? frame % 4 : 4 - frame % 4);
        input.PointerMove(finger + engine::Vector2{offset * 3.0f, offset * 2.0f});
        ++frame;
        const engine::BenchClock::time_point start = engine::BenchClock::now();
        played.app->Step(kFrameSeconds);
        steps.push_back(engine::Milliseconds(engine::BenchClock::now() - start));
    };
    for (int settle = 0; settle < kSettleFrames; ++settle) {
        step();
        played.Render();
    }
    // Settling went through the same lambda, so its samples are dropped before the timed ones are
    // gathered.
    steps.clear();

    std::vector<double> frames;
    for (auto _ : state) {
        const engine::BenchClock::time_point start = engine::BenchClock::now();
        step();
        played.Render();
        const engine::BenchClock::time_point end = engine::BenchClock::now();
        // Asked after the end time is read, so the check costs the sample nothing, and before the
        // sample is stored, so a frame without the item is not reported.
        if (!Holding(played.Objects())) {
            state.SkipWithError("the item was let go while it was timed");
            break;
        }
        // The library wants seconds while the counters are in milliseconds: a 5 ms frame is passed
        // as 0.005 and stored as 5.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frames.push_back(engine::Milliseconds(end - start));
    }
    Report(state, frames, *played.renderer);
    if (steps.empty()) return;
    state.counters["step_median_ms"] = engine::Percentile(steps, 0.5);
    state.counters["step_p95_ms"] = engine::Percentile(steps, 0.95);
}
// 240 iterations are 30 full turns of the eight-frame finger path, so each offset weighs the same
// in both levels.
BENCHMARK_CAPTURE(BM_HeldItemOnLevel, level_01, "level_01")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240);
BENCHMARK_CAPTURE(BM_HeldItemOnLevel, level_33, "level_33")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240);

// The design screen of the first level drawn on a large landscape screen and on the usual one:
// the frame (lists and draw) once the view has faded in.
void BM_DesignScreenAt(benchmark::State& state) {
    const engine::Vector2Int size{static_cast<int>(state.range(0)),
                                  static_cast<int>(state.range(1))};
    // An active view may still be fading in, so its state has to be `Visible` too.
    PlayedScreen played(size, nullptr, [](const MainSceneObjects& objects) {
        return objects.phaseManager->CurrentPhase() == Phase::ChoosingRoomDesign &&
               objects.designView != nullptr &&
               objects.designView->gameObject().ActiveInHierarchy() &&
               objects.designView->GetState() == engine::View::State::Visible;
    });
    if (!played.problem.empty()) {
        state.SkipWithError(played.problem.c_str());
        return;
    }
    engine::TouchDetector& input = played.app->Input();
    // The autoplayer may have stopped with its finger down, which would hold a press through the
    // timed frames.
    if (input.Active()) input.PointerUp(input.CurrentTouch().position);
    for (int settle = 0; settle < kSettleFrames; ++settle) {
        played.app->Step(kFrameSeconds);
        played.Render();
    }
    std::vector<double> frames;
    for (auto _ : state) {
        // Stepped before the clock starts: the sample holds the lists and the draw alone.
        played.app->Step(kFrameSeconds);
        const engine::BenchClock::time_point start = engine::BenchClock::now();
        played.Render();
        const engine::BenchClock::time_point end = engine::BenchClock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frames.push_back(engine::Milliseconds(end - start));
    }
    Report(state, frames, *played.renderer);
}
// Each `Args` pair is a run of its own, read back as width and height through `range(0)` and
// `range(1)`.
BENCHMARK(BM_DesignScreenAt)
    ->Args({1280, 720})
    ->Args({2560, 1440})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
}  // namespace game
