#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/input/StickPresses.h"
#include "engine/math/Math.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace engine {

class Application;

// Turns SDL's events into what the application understands: one finger (the
// first one down, or the left mouse button) as pointer events in drawable
// pixels with the origin at the bottom-left, marked as a finger's or the mouse's;
// the keys and gamepad buttons the game may use, as presses (the left stick
// presses its direction once per push); focus and pause notifications, screen
// size changes and the request to quit. Mouse events SDL makes up from
// touches (and touches it makes up from the mouse) are dropped, so nothing is
// seen twice. Pause is reported only when it changes, whichever of its two
// sources (minimise, background) says so; losing focus cancels a touch.
class EventPump {
public:
    // Window and drawable sizes differ on high-DPI screens: mouse positions come
    // in window units, and the game works in drawable pixels.
    struct Geometry {
        Vector2Int windowSize{0};
        Vector2Int drawableSize{0};
    };

    // `window` is the game's window; it must outlive the pump.
    explicit EventPump(SDL_Window* window) noexcept : _window(window) {}
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Drains every pending SDL event into `app`. Call once per frame, before
    // Application::Tick, on the thread that made the window.
    void Pump(Application& app);
    // Sleeps until an event arrives or `timeoutMilliseconds` pass, then drains
    // the queue as Pump does. For frames the loop does not run; true when an
    // event came, which the next frame must then see.
    bool WaitAndPump(Application& app, int timeoutMilliseconds);
    // Drains the queue, honouring only the request to quit.
    void PumpQuitOnly(Application& app);
    // Handles one event as if the window had `geometry`.
    void Translate(const SDL_Event& event, const Geometry& geometry, Application& app);

private:
    enum class Pointer { None, Mouse, Finger };

    [[nodiscard]] Geometry CurrentGeometry() const;
    void SetFocus(bool hasFocus, Application& app);
    void SetPaused(bool paused, Application& app);
    void StickMoved(std::uint8_t axis, int value, Application& app);

    SDL_Window* _window{nullptr};
    Pointer _pointer{Pointer::None};
    std::int64_t _fingerId{0};
    bool _paused{false};
    // Gamepads open, by joystick instance id.
    std::map<std::int32_t, _SDL_GameController*> _controllers;
    StickPresses _stick;
};

}  // namespace engine
