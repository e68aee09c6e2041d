#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace game {

// The hand of a drag hint and the two anchored positions it travels between. The hand's place
// is kept as a share of the way from start to end, so when the ends move (the room is reframed,
// the platform slides in) the hand carries on along the new way without a jump in its timing.
class DragHint {
public:
    void SetDrag(engine::RectTransform* drag);
    [[nodiscard]] bool HasDrag() const noexcept { return static_cast<bool>(_drag); }
    [[nodiscard]] engine::RectTransform* Hand() const noexcept { return _drag.Get(); }
    void SetPositions(engine::Vector2 start, engine::Vector2 end);
    [[nodiscard]] engine::Vector2 Start() const noexcept { return _start; }
    [[nodiscard]] engine::Vector2 End() const noexcept { return _end; }

    // Puts the hand at the start.
    void Rewind();
    // Moves the hand to the end (to = 1) or back to the start (to = 0), with the default ease.
    [[nodiscard]] engine::Tween Stroke(float to, float seconds);

private:
    void Place();

    engine::Ref<engine::RectTransform> _drag;
    engine::Vector2 _start{0.0f};
    engine::Vector2 _end{0.0f};
    float _share{0.0f};
};

}  // namespace game
