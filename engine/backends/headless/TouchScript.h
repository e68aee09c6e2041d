#pragma once

#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class TouchDetector;

// A finger's performance, frame by frame, for scene tests and autoplay: each
// step appends frames, and frame i's pointer events are fed just before the
// application's i-th step. Positions are screen pixels, origin bottom-left.
//
//   TouchScript().Tap(house).Wait(30).Drag(storageSlot, cell, 20);
//
// A touch that is still down when the script ends stays down.
class TouchScript {
public:
    // Finger down at `at` in a frame of its own, up in the next one.
    TouchScript& Tap(Vector2 at);
    // Down at `from`, `frames` frames of even steps ending on `to`, then up.
    TouchScript& Drag(Vector2 from, Vector2 to, int frames);
    // The same pieces for touches Tap and Drag do not cover (holding still
    // mid-drag, a drag that never lets go).
    TouchScript& Press(Vector2 at);
    TouchScript& MoveTo(Vector2 to, int frames);
    TouchScript& Release();
    // `frames` frames with no pointer events.
    TouchScript& Wait(int frames);

    [[nodiscard]] int FrameCount() const noexcept { return static_cast<int>(_frames.size()); }
    // Feeds the events of frame `frame`; frames past the end feed nothing.
    void Feed(int frame, TouchDetector& input) const;

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vector2 position;
    };

    void Append(Kind kind, Vector2 position);

    // At most one event per frame, as a finger would give.
    std::vector<std::optional<Event>> _frames;
    Vector2 _position{0.0f};
};

}  // namespace engine
