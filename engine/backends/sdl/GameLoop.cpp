#include "engine/backends/sdl/GameLoop.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backends/sdl/EventPump.h"
#include "engine/backends/sdl/FrameFence.h"
#include "engine/backends/sdl/GlWindow.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/StillFrames.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
// How long an idle window sleeps between looks at its state, if no event wakes it first.
constexpr int kIdleWaitMilliseconds = 250;

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without vsync, sleep away what is left of the frame the application asks for.
void WaitForFrameEnd(const Application& app, Uint64 frameStart) {
    const int framesPerSecond = app.TargetFrameRate();
    if (framesPerSecond <= 0) return;
    const double frameSeconds = 1.0 / framesPerSecond;
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    if (elapsed < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
}

// Nobody would see a new frame: the window is hidden or minimised.
bool Hidden(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

bool Focused(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

}  // namespace

bool GameLoop::HasDisplay() {
    return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY");
}

std::unique_ptr<GameLoop> GameLoop::Open(const Options& options) {
    GlWindow::Options window;
    window.width = options.windowSize.x;
    window.height = options.windowSize.y;
    window.title = options.title;
    window.offscreen = options.headless;
    window.hidden = true;
    std::unique_ptr<GlWindow> context = GlWindow::Create(window);
    if (!context) return nullptr;
    std::unique_ptr<SceneRenderer> renderer = SceneRenderer::Create();
    if (!renderer) return nullptr;
    return std::unique_ptr<GameLoop>(
        new GameLoop(options, std::move(context), std::move(renderer)));
}

GameLoop::GameLoop(const Options& options, std::unique_ptr<GlWindow> window,
                   std::unique_ptr<SceneRenderer> renderer)
    : _options(options), _window(std::move(window)), _renderer(std::move(renderer)) {}

GameLoop::~GameLoop() = default;

int GameLoop::Run(Application& app, const Options& options) {
    const std::unique_ptr<GameLoop> loop = Open(options);
    return loop ? loop->Run(app) : 1;
}

int GameLoop::Run(Application& app) {
    const Options& options = _options;
    GlWindow* context = _window.get();
    SceneRenderer* renderer = _renderer.get();
    Clipboard::SetShared(&_clipboard);
    // Taken back whichever way the run ends: the application may outlive this loop.
    const std::unique_ptr<Clipboard, void (*)(Clipboard*)> clipboard(
        &_clipboard, [](Clipboard*) { Clipboard::SetShared(nullptr); });
    // A target frame rate paces frames itself; otherwise the display does.
    const bool vsync = !options.headless && app.TargetFrameRate() <= 0;
    context->SetVsync(vsync);
    context->Show();
    app.SetScreenSize(context->DrawableSize());
    EventPump events(context->Window());
    FrameFence fence;
    StillFrames still;
    bool screenshotWritten = true;
    for (int frame = 1; !app.QuitRequested(); ++frame) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        if (options.step) {
            events.PumpQuitOnly(app);
            if (!options.step(app)) break;
        } else if (!options.headless && Hidden(context->Window())) {
            // No frame: no step, no drawing, until an event comes, which gets one frame at
            // least. The time spent idle is not played back when frames resume.
            const bool woken = events.WaitAndPump(app, kIdleWaitMilliseconds);
            app.SkipElapsed();
            if (!woken) {
                --frame;
                continue;
            }
        } else if (const int wait = still.WaitMilliseconds(app); wait > 0) {
            events.WaitAndPump(app, wait);
        } else {
            events.Pump(app);
        }
        if (!options.step) {
            if (options.headless) {
                app.Step(kHeadlessFrameSeconds);
            } else {
                app.Tick();
            }
        }
        const std::vector<const UiDrawList*> lists = Canvas::CollectDrawLists(app.GetScene());
        // Quitting ends the run at this frame, which the screenshot then shows.
        const bool last = (options.frames > 0 && frame >= options.frames) || app.QuitRequested();
        const bool windowed = !options.headless && !options.step;
        if (windowed && !last && !ScreenCapture::Current().Pending() &&
            !still.NeedsDrawing(app.GetScene(), lists, Focused(context->Window()))) {
            continue;
        }
        if (options.headless) fence.WaitForPrevious();
        renderer->Render(app.GetScene(), lists);

        if (last && !options.screenshot.empty()) {
            ScreenCapture::Current().CaptureScreenshot(options.screenshot);
        }
        if (ScreenCapture::Current().Pending()) {
            screenshotWritten = ScreenCapture::Current().WritePending([&] {
                return context->ReadPixels();
            }) && screenshotWritten;
        }
        context->SwapBuffers();
        if (options.headless) fence.Mark();
        if (frame == 1 && options.afterFirstFrame) options.afterFirstFrame();
        if (last) break;
        if (!vsync && windowed) WaitForFrameEnd(app, frameStart);
    }
    if (!options.screenshot.empty() && screenshotWritten) {
        Log::Info("screenshot written to " + options.screenshot.string());
    }
    return screenshotWritten ? 0 : 1;
}

}  // namespace engine
