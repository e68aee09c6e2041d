/*
 * Browser mouse and touch callbacks feed one stream of Down, Move, Up and Cancel events into the
 * application's input queue. The callbacks share `source`, which says who holds the pointer: a
 * press is taken only while it is None, and moves and releases count only from the holder.
 * Positions pass through ToScreen on their way to the queue. Cancel ends a press from outside the
 * event stream.
 */
#include "engine/backends/web/WebPointer.h"

#include <emscripten/html5.h>

#include "engine/core/Application.h"

namespace engine {
namespace {

using Kind = TouchDetector::EventKind;

// A mouse pointer hides nothing, so the game casts its ray straight through it.
void Feed(WebPointer& pointer, Kind kind, Vector2 cssPosition, PointerKind by) {
    pointer.app->Input().Queue(kind, pointer.ToScreen(cssPosition), by);
}

// Returning EM_TRUE marks the event as handled, which holds back the browser's default action,
// even where the game ignores the event. Moves without a held button are dropped, so hovering
// never reaches the queue.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& pointer = *static_cast<WebPointer*>(data);
    const Vector2 at(static_cast<float>(event->targetX), static_cast<float>(event->targetY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button != 0 || pointer.source != WebPointer::Source::None) return EM_TRUE;
            pointer.source = WebPointer::Source::Mouse;
            Feed(pointer, Kind::Down, at, PointerKind::Mouse);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (pointer.source == WebPointer::Source::Mouse) {
                Feed(pointer, Kind::Move, at, PointerKind::Mouse);
            }
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button != 0 || pointer.source != WebPointer::Source::Mouse) return EM_TRUE;
            pointer.source = WebPointer::Source::None;
            Feed(pointer, Kind::Up, at, PointerKind::Mouse);
            return EM_TRUE;
        default:
            return EM_FALSE;
    }
}

// Handled touches are not turned into mouse events by the browser, nor into scrolls or zooms.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& pointer = *static_cast<WebPointer*>(data);
    // One event can carry several fingers, and those that did not change are listed too, so each
    // is checked by itself.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const Vector2 at(static_cast<float>(touch.targetX), static_cast<float>(touch.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (pointer.source != WebPointer::Source::None) continue;  // one finger only
            pointer.source = WebPointer::Source::Finger;
            pointer.finger = touch.identifier;
            Feed(pointer, Kind::Down, at, PointerKind::Finger);
            continue;
        }
        // A second finger that was ignored on landing stays ignored after the first lifts, since
        // only a new touchstart can claim the pointer.
        if (pointer.source != WebPointer::Source::Finger || touch.identifier != pointer.finger)
            continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            Feed(pointer, Kind::Move, at, PointerKind::Finger);
            continue;
        }
        pointer.source = WebPointer::Source::None;
        Feed(pointer, type == EMSCRIPTEN_EVENT_TOUCHEND ? Kind::Up : Kind::Cancel, at,
             PointerKind::Finger);
    }
    return EM_TRUE;
}

}  // namespace

// The browser keeps `this` as the callbacks' data, so the object must stay at its address while
// they are registered. The selector is kept as a pointer, not copied, and ToScreen reads it again
// for each event.
WebPointer::WebPointer(Application& application, const char* canvasSelector)
    : app(&application), canvas(canvasSelector) {
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_FALSE, OnMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, OnTouch);
}

void WebPointer::Cancel() {
    // With no press under way there is nothing to end, so repeated calls queue nothing more.
    if (source == Source::None) return;
    source = Source::None;
    // No event supplies a position here, so the touch ends where the input last had it.
    app->Input().Queue(Kind::Cancel, app->Input().CurrentTouch().position);
}

// Scales by the ratio of screen to CSS size, then flips y. On a 400 by 300 canvas with an 800 by
// 600 screen, (100, 50) becomes (200, 500). A canvas side of zero size uses a scale of 1, avoiding
// a division by zero.
Vector2 WebPointer::ToScreen(Vector2 cssPosition) const {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    const Vector2 screen(app->ScreenSize());
    const Vector2 scale(cssWidth > 0.0 ? screen.x / static_cast<float>(cssWidth) : 1.0f,
                        cssHeight > 0.0 ? screen.y / static_cast<float>(cssHeight) : 1.0f);
    return {cssPosition.x * scale.x, screen.y - cssPosition.y * scale.y};
}

}  // namespace engine
