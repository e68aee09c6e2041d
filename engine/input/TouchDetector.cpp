/*
 * Queues raw pointer events and folds them into one touch state, frame by frame. The four pointer
 * calls go through Feed to the relay or the queue. BeginFrame then consumes events until one
 * starts or ends the touch, leaving the rest for later frames.
 */
#include "engine/input/TouchDetector.h"

namespace engine {

void TouchDetector::PointerDown(Vector2 position, PointerKind pointer) {
    Feed(EventKind::Down, position, pointer);
}
void TouchDetector::PointerMove(Vector2 position) {
    Feed(EventKind::Move, position);
}
void TouchDetector::PointerUp(Vector2 position) {
    Feed(EventKind::Up, position);
}
void TouchDetector::PointerCancel() {
    Feed(EventKind::Cancel, _touch.position);
}

void TouchDetector::Queue(EventKind kind, Vector2 position, PointerKind pointer) {
    if (_observer) _observer(kind, position, pointer);
    _pending.push_back({kind, position, pointer});
}

void TouchDetector::DerivedTap(Vector2 position, PointerKind pointer) {
    _pending.push_back({EventKind::Down, position, pointer});
    _pending.push_back({EventKind::Up, position});
}

void TouchDetector::Feed(EventKind kind, Vector2 position, PointerKind pointer) {
    if (_relay) {
        _relay(kind, position);
    } else {
        Queue(kind, position, pointer);
    }
}

void TouchDetector::BeginFrame() {
    // The final phase has had its frame, so the touch is dropped before reading events; a Down
    // already queued can then begin the next touch in this same frame.
    if (_active && (_touch.phase == TouchPhase::Ended || _touch.phase == TouchPhase::Cancelled)) {
        _active = false;
        _claimedByUi = false;
    }
    bool moved = false;
    while (!_pending.empty()) {
        const Event event = _pending.front();
        if (!_active) {
            _pending.pop_front();
            // Moves and releases with no touch down (a second finger, a stray
            // mouse-up) mean nothing.
            if (event.kind != EventKind::Down) continue;
            _active = true;
            _claimedByUi = false;
            _touch = {TouchPhase::Began, event.pointer, event.position, event.position};
            return;  // one phase change per frame
        }
        if (event.kind == EventKind::Down) {
            _pending.pop_front();  // already down: a second finger is ignored
            continue;
        }
        if (event.kind == EventKind::Move) {
            _pending.pop_front();
            // Each move is compared with the one before, so going away and back within a frame
            // still counts as moved.
            moved = moved || event.position != _touch.position;
            _touch.position = event.position;
            continue;
        }
        // Up or cancel: this frame still reports the touch, with its final phase.
        _pending.pop_front();
        // Ending outranks moving: with Down, Move and Up queued together, one frame reports Began
        // and the next Ended, never Moved.
        _touch.position = event.position;
        _touch.phase = event.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
        return;
    }
    // Reached once the queue is empty; without new events, Began becomes Stationary here.
    if (_active) _touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
}

}  // namespace engine
