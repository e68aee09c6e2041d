/*
 * Turns SDL's event queue into the application's input: pointer calls, queued keys and text,
 * focus, pause, screen size and quit. Pump and WaitAndPump pass events to Translate along with the
 * window's current sizes, while PumpQuitOnly acts on quit requests alone. A single pointer is
 * followed at a time, finger or mouse: _pointer records which kind holds the touch, and others are
 * ignored until it is released or focus is lost. Positions are handed on in drawable pixels with
 * the origin at the bottom left.
 */
#include "engine/backends/sdl/EventPump.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Application.h"

namespace engine {
namespace {

// On a 1000 by 2000 drawable, a finger at (0.25, 0.1) becomes (250, 1800).
Vector2 FingerPixels(const SDL_TouchFingerEvent& finger, Vector2Int drawable) {
    // Fingers come normalised to 0..1 with y down.
    return {finger.x * static_cast<float>(drawable.x),
            (1.0f - finger.y) * static_cast<float>(drawable.y)};
}

// SDL gives the mouse in window units, which are coarser than pixels on a high-density display.
// With a 400x300 window over an 800x600 drawable, (100, 50) scales to (200, 100) and flips to
// (200, 500).
Vector2 MousePixels(int x, int y, const EventPump::Geometry& geometry) {
    // Dividing by at least 1 keeps a window size of zero from giving infinity or NaN.
    const Vector2 scale =
        Vector2(geometry.drawableSize) / glm::max(Vector2(geometry.windowSize), Vector2(1.0f));
    const Vector2 pixels = Vector2(x, y) * scale;
    return {pixels.x, static_cast<float>(geometry.drawableSize.y) - pixels.y};
}

// Keypad Enter counts as Return and Android's back button as Escape; a key not listed gives
// nullopt and queues nothing.
std::optional<Key> KeyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_t:
            return Key::T;
        case SDLK_h:
            return Key::H;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}

std::optional<Key> PadKeyFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadY;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The pump owns the handles it opened, so controllers still connected at the end are closed here.
EventPump::~EventPump() {
    for (auto& [id, controller] : _controllers) SDL_GameControllerClose(controller);
}

void EventPump::Pump(Application& app) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Translate(event, CurrentGeometry(), app);
}

// Sleeps until a first event arrives, then drains the rest without waiting. False means nothing
// was translated.
bool EventPump::WaitAndPump(Application& app, int timeoutMilliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMilliseconds) == 0) return false;
    Translate(event, CurrentGeometry(), app);
    Pump(app);
    return true;
}

// Other events are taken off the queue and dropped, so a later Pump will not see them.
void EventPump::PumpQuitOnly(Application& app) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) app.Quit();
    }
}

EventPump::Geometry EventPump::CurrentGeometry() const {
    Geometry geometry;
    if (_window == nullptr) return geometry;
    SDL_GetWindowSize(_window, &geometry.windowSize.x, &geometry.windowSize.y);
    // Measured in pixels, so it can exceed the window size; MousePixels relies on the ratio of the
    // two.
    SDL_GL_GetDrawableSize(_window, &geometry.drawableSize.x, &geometry.drawableSize.y);
    return geometry;
}

void EventPump::Translate(const SDL_Event& event, const Geometry& geometry, Application& app) {
    TouchDetector& input = app.Input();
    switch (event.type) {
        case SDL_FINGERDOWN:
            // SDL can mirror mouse clicks as touches; dropping those keeps one click from being
            // reported twice. A second finger is ignored while the first is down.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || _pointer != Pointer::None) return;
            _pointer = Pointer::Finger;
            _fingerId = event.tfinger.fingerId;
            input.PointerDown(FingerPixels(event.tfinger, geometry.drawableSize));
            return;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Only the finger that started the touch moves or ends it.
            if (_pointer != Pointer::Finger || event.tfinger.fingerId != _fingerId) return;
            if (event.type == SDL_FINGERMOTION) {
                input.PointerMove(FingerPixels(event.tfinger, geometry.drawableSize));
            } else {
                input.PointerUp(FingerPixels(event.tfinger, geometry.drawableSize));
                _pointer = Pointer::None;
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
            // The reverse mirror: mouse events SDL makes out of touches are dropped, as the finger
            // events already carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                _pointer != Pointer::None) {
                return;
            }
            _pointer = Pointer::Mouse;
            input.PointerDown(MousePixels(event.button.x, event.button.y, geometry),
                              PointerKind::Mouse);
            return;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button holds the pointer, so hovering sends
            // nothing.
            if (event.motion.which == SDL_TOUCH_MOUSEID || _pointer != Pointer::Mouse) return;
            input.PointerMove(MousePixels(event.motion.x, event.motion.y, geometry));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                _pointer != Pointer::Mouse) {
                return;
            }
            input.PointerUp(MousePixels(event.button.x, event.button.y, geometry));
            _pointer = Pointer::None;
            return;
        case SDL_KEYDOWN:
            // Repeats that SDL sends while a key is held are queued as well.
            if (const std::optional<Key> key = KeyFor(event.key.keysym.sym)) {
                app.Keys().Queue(*key, (event.key.keysym.mod & KMOD_SHIFT) != 0);
            }
            return;
        case SDL_TEXTINPUT:
            // Text comes apart from key presses, so typing a "t" can queue both Key::T and the
            // letter.
            app.Keys().QueueText(event.text.text);
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but on removal it is an instance id, hence the map
            // is keyed by the instance id.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                _controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] =
                    controller;
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A controller that never opened has no entry, and its removal does nothing.
            if (const auto found = _controllers.find(event.cdevice.which);
                found != _controllers.end()) {
                SDL_GameControllerClose(found->second);
                _controllers.erase(found);
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const std::optional<Key> key = PadKeyFor(event.cbutton.button)) {
                app.Keys().Queue(*key);
            }
            return;
        case SDL_CONTROLLERAXISMOTION:
            StickMoved(event.caxis.axis, event.caxis.value, app);
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocus(true, app);
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocus(false, app);
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true, app);
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                    SetPaused(false, app);
                    return;
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The event's own size is in window units, so the drawable's pixels are passed
                    // instead.
                    app.SetScreenSize(geometry.drawableSize);
                    return;
                default:
                    return;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true, app);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false, app);
            return;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            app.Quit();
            return;
        default:
            return;
    }
}

// Only the left stick steers; the right stick and triggers are dropped. Full right is 32767 /
// 32767 = 1, while full left is -32768 / 32767, a hair past -1.
void EventPump::StickMoved(Uint8 axis, int value, Application& app) {
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // The stick's y grows downwards, as the screen's does.
    _stick.Move(horizontal, static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX, app.Keys());
}

void EventPump::SetFocus(bool hasFocus, Application& app) {
    // The release of a touch may never arrive once another window has the input.
    if (!hasFocus && _pointer != Pointer::None) {
        // With _pointer reset below, a release that does come late no longer matches in Translate
        // and is ignored.
        app.Input().PointerCancel();
        _pointer = Pointer::None;
    }
    app.NotifyFocus(hasFocus);
}

void EventPump::SetPaused(bool paused, Application& app) {
    // Minimising and going to the background both pause; a restore from
    // maximised resumes nothing.
    if (paused == _paused) return;
    // Only changes reach the application: minimising and then entering the background notifies it
    // once, and the first restore or foreground event resumes it.
    _paused = paused;
    app.NotifyPause(paused);
}

}  // namespace engine
