/*
 * Places the hand by mixing two ends with one stored share; strokes, rewinds and moved ends all
 * finish in Place.
 */
#include "game/Tutorials/DragHint.h"

#include "engine/core/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

namespace game {

void DragHint::SetDrag(engine::RectTransform* drag) {
    _drag = drag;
}

void DragHint::SetPositions(engine::Vector2 start, engine::Vector2 end) {
    if (start == _start && end == _end) return;
    _start = start;
    _end = end;
    Place();
}

void DragHint::Rewind() {
    _share = 0.0f;
    Place();
}

engine::Tween DragHint::Stroke(float to, float seconds) {
    // The callbacks hold `this`, so the tween must be killed before the hint is destroyed.
    return engine::TweenFloat([this] { return _share; },
                              [this](float share) {
                                  _share = share;
                                  Place();
                              },
                              to, seconds);
}

void DragHint::Place() {
    // From (0, 0) to (200, 100), a share of 0.25 gives (50, 25).
    if (_drag) _drag->SetAnchoredPosition(glm::mix(_start, _end, _share));
}

}  // namespace game
