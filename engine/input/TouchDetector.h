#pragma once

#include <deque>
#include <functional>

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// What the player touches with: a finger hides what lies under it, a mouse pointer does not.
enum class PointerKind { Finger, Mouse };

// One finger on the screen. Positions are in pixels with the origin at the
// bottom-left corner of the screen, y up.
struct Touch {
    TouchPhase phase{TouchPhase::Began};
    PointerKind pointer{PointerKind::Finger};
    Vector2 startPosition{0.0f};
    Vector2 position{0.0f};
};

// The current touch of a single-finger game. Backends (or a test script) feed
// raw pointer events at any time; Application::Step turns them into at most one
// phase change per frame, so a tap that goes down and up between two frames
// still shows Began in one frame and Ended in the next.
//
// A touch stays "in progress" through the frame in which it ends, reporting
// Ended or Cancelled there; from the next frame on there is none. A touch that
// began on the user interface is claimed by it and never reaches the world:
// TouchInProgress() is false for it throughout.
class TouchDetector {
public:
    enum class EventKind { Down, Move, Up, Cancel };

    // The kind given when the touch goes down holds until it ends.
    void PointerDown(Vector2 position, PointerKind pointer = PointerKind::Finger);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    // The platform took the touch away (focus lost, a system gesture).
    void PointerCancel();
    // Queued for the next frame, never relayed: what the platform itself reports.
    void Queue(EventKind kind, Vector2 position, PointerKind pointer = PointerKind::Finger);
    // A tap that another input caused (a key pressing the focused button): queued for the next
    // frame, never relayed, and unseen by the observer, since replaying its cause taps again.
    void DerivedTap(Vector2 position, PointerKind pointer);
    // While set, the four calls above go to `relay` instead of the queue: the browser build
    // replays a scripted player's taps as real page events, which come back through Queue.
    using Relay = std::function<void(EventKind, Vector2)>;
    void SetRelay(Relay relay) { _relay = std::move(relay); }
    // Sees every event that reaches the queue, from whichever source (a recording).
    using Observer = std::function<void(EventKind, Vector2, PointerKind)>;
    void SetObserver(Observer observer) { _observer = std::move(observer); }

    // Called once at the start of each frame by Application::Step.
    void BeginFrame();

    // A touch is in progress for the world (not claimed by the UI).
    [[nodiscard]] bool TouchInProgress() const noexcept { return _active && !_claimedByUi; }
    // The current touch, whether or not the UI claimed it; valid while Active().
    [[nodiscard]] const Touch& CurrentTouch() const noexcept { return _touch; }
    [[nodiscard]] bool Active() const noexcept { return _active; }
    [[nodiscard]] bool ClaimedByUi() const noexcept { return _claimedByUi; }
    // Called by the UI in the frame a touch begins on one of its elements.
    void ClaimForUi() noexcept { _claimedByUi = true; }

private:
    struct Event {
        EventKind kind;
        Vector2 position;
        PointerKind pointer{PointerKind::Finger};
    };

    void Feed(EventKind kind, Vector2 position, PointerKind pointer = PointerKind::Finger);

    std::deque<Event> _pending;
    Relay _relay;
    Observer _observer;
    Touch _touch;
    bool _active{false};
    bool _claimedByUi{false};
};

}  // namespace engine
