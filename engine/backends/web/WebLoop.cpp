#include "engine/backends/web/WebLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/backends/web/WebKeys.h"
#include "engine/backends/web/WebPointer.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/StillFrames.h"
#include "engine/render/gl/BackBuffer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

struct Loop {
    Application* app{nullptr};
    WebLoop::Options options;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context{0};
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<WebPointer> pointer;
    std::unique_ptr<WebKeys> keys;
    bool hidden{false};
    // Until the page says otherwise: a page that never had focus events draws every frame.
    bool focused{true};
    StillFrames still;
    double lastStep{0.0};
};

// The one loop of the page, once started.
Loop* running = nullptr;

// Device pixels per page pixel: the page's own figure when it caps the ratio, else the device's.
double PixelRatio() {
    return EM_ASM_DOUBLE({ return Module.nookPixelRatio ? Module.nookPixelRatio() : 0; });
}

// Follows the canvas's size on the page (resizes, turns, zoom) in device pixels.
void FitCanvas(Loop& loop) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(loop.options.canvas, &cssWidth, &cssHeight);
    const double pageRatio = PixelRatio();
    const double ratio = pageRatio > 0.0 ? pageRatio : emscripten_get_device_pixel_ratio();
    const Vector2Int size(std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * ratio))));
    Vector2Int drawn(0, 0);
    emscripten_get_canvas_element_size(loop.options.canvas, &drawn.x, &drawn.y);
    if (drawn != size) emscripten_set_canvas_element_size(loop.options.canvas, size.x, size.y);
    loop.app->SetScreenSize(size);
    loop.app->SetPixelRatio(static_cast<float>(ratio));
    // The page measures the safe area's insets over the canvas, in CSS pixels.
    const auto inset = [&](int side) {
        return static_cast<float>(
            EM_ASM_DOUBLE({ return Module.nookSafeInset ? Module.nookSafeInset($0) : 0; }, side) *
            ratio);
    };
    loop.app->SetSafeInsets({inset(0), inset(1), inset(2), inset(3)});
}

void Frame(void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    if (loop.hidden || emscripten_is_webgl_context_lost(loop.context)) return;
    if (loop.options.beforeFrame) loop.options.beforeFrame();
    Application& app = *loop.app;
    // Out of focus and still: the game steps only every so often, between animation frames
    // that leave the canvas as it is.
    const double now = emscripten_get_now();
    if (!loop.focused && now - loop.lastStep < loop.still.WaitMilliseconds(app)) return;
    loop.lastStep = now;
    FitCanvas(loop);
    loop.keys->PollGamepads();
    if (loop.options.fixedStep) {
        app.Step(kFixedFrameSeconds);
    } else {
        app.Tick();
    }
    const std::vector<const UiDrawList*> lists = Canvas::CollectDrawLists(app.GetScene());
    ScreenCapture& capture = ScreenCapture::Current();
    if (!capture.Pending() && !loop.still.NeedsDrawing(app.GetScene(), lists, loop.focused)) return;
    loop.renderer->Render(app.GetScene(), lists);
    if (capture.Pending()) {
        // Read before the frame goes to the page, while the drawing is still there.
        const Vector2Int size = app.ScreenSize();
        if (!capture.WritePending([size] { return ReadBackBuffer(size); }))
            Log::Error("[WebLoop] a screenshot could not be written");
    }
    EM_ASM({
        if (Module.onNookFrame) Module.onNookFrame();
    });
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    const bool hidden = event->hidden != 0;
    if (hidden == loop.hidden) return EM_FALSE;
    loop.hidden = hidden;
    if (hidden) loop.pointer->Cancel();
    loop.app->NotifyPause(hidden);
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    const bool focused = type == EMSCRIPTEN_EVENT_FOCUS;
    if (!focused) loop.pointer->Cancel();
    loop.focused = focused;
    loop.app->NotifyFocus(focused);
    return EM_FALSE;
}

// Kept so the browser may give the context back; the page then reloads with the save kept.
EM_BOOL OnContextLost(int, const void*, void* data) {
    static_cast<Loop*>(data)->pointer->Cancel();
    Log::Error("[WebLoop] the graphics context was lost");
    return EM_TRUE;
}

}  // namespace

bool WebLoop::Start(Application& app, const Options& options) {
    // The page makes this context while the code loads, with the same attributes, and it is
    // taken over here; a page that made none gets a new one.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    // The renderer needs nothing beyond WebGL2 itself; turning every extension on costs the
    // first frame a tenth of a second.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(options.canvas, &attributes);
    if (context <= 0) {
        Log::Error("[WebLoop] this browser has no WebGL2");
        return false;
    }
    emscripten_webgl_make_context_current(context);

    // Lives as long as the page: the browser calls back into it.
    auto* loop = new Loop;
    loop->app = &app;
    loop->options = options;
    loop->context = context;
    FitCanvas(*loop);
    loop->renderer = SceneRenderer::Create();
    if (!loop->renderer) return false;
    loop->pointer = std::make_unique<WebPointer>(app, options.canvas);
    loop->keys = std::make_unique<WebKeys>(app);
    emscripten_set_visibilitychange_callback(loop, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, loop, EM_FALSE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, loop, EM_FALSE, OnFocus);
    emscripten_set_webglcontextlost_callback(options.canvas, loop, EM_FALSE, OnContextLost);
    running = loop;
    // Zero frames per second: the page's animation frames pace the loop.
    emscripten_set_main_loop_arg(Frame, loop, 0, EM_FALSE);
    return true;
}

void WebLoop::Switch(Application& app) {
    if (running == nullptr) return;
    running->app = &app;
    // The same listeners, for the new application: a touch or a press the old one was in the
    // middle of is not carried over.
    running->pointer->app = &app;
    running->pointer->source = WebPointer::Source::None;
    running->pointer->finger = -1;
    running->keys->app = &app;
    FitCanvas(*running);
}

}  // namespace engine
