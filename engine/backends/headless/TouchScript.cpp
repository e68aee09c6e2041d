/*
 * Builds a list of frames that hold one pointer event or none, and plays a chosen frame into a
 * touch detector. The building calls depend on their order: `_position` keeps the place of the
 * last event, where MoveTo sets out and Release lifts the finger. Feeding leaves the script
 * unchanged, so it can be played again.
 */
#include "engine/backends/headless/TouchScript.h"

#include "engine/input/TouchDetector.h"

namespace engine {

TouchScript& TouchScript::Tap(Vector2 at) {
    return Press(at).Release();
}

TouchScript& TouchScript::Drag(Vector2 from, Vector2 to, int frames) {
    return Press(from).MoveTo(to, frames).Release();
}

TouchScript& TouchScript::Press(Vector2 at) {
    Append(Kind::Down, at);
    return *this;
}

TouchScript& TouchScript::MoveTo(Vector2 to, int frames) {
    // Copied because Append moves `_position` at each step. From x = 0 to 100 in 4 frames gives
    // 25, 50, 75, 100; with 0 frames nothing is added and the finger stays put.
    const Vector2 from = _position;
    for (int i = 1; i <= frames; ++i) {
        Append(Kind::Move, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    }
    return *this;
}

TouchScript& TouchScript::Release() {
    Append(Kind::Up, _position);
    return *this;
}

TouchScript& TouchScript::Wait(int frames) {
    for (int i = 0; i < frames; ++i) _frames.emplace_back();
    return *this;
}

void TouchScript::Feed(int frame, TouchDetector& input) const {
    if (frame < 0 || frame >= FrameCount()) return;
    const std::optional<Event>& event = _frames[static_cast<std::size_t>(frame)];
    if (!event) return;
    switch (event->kind) {
        case Kind::Down:
            input.PointerDown(event->position);
            return;
        case Kind::Move:
            input.PointerMove(event->position);
            return;
        case Kind::Up:
            input.PointerUp(event->position);
            return;
    }
}

void TouchScript::Append(Kind kind, Vector2 position) {
    _position = position;
    _frames.emplace_back(Event{kind, position});
}

}  // namespace engine
