#pragma once

#include "engine/core/Component.h"

namespace game {

// Something in a room template that answers the design choosing phase's taps: the phase
// initialises every one it finds in the room, then passes each accepted tap's progress (0..1).
class SpecialRoomObject : public engine::Component {
public:
    // Called once per design choosing phase, before any tap.
    virtual void Initialize();
    // Called after each accepted tap with the phase's tap progress.
    virtual void OnTapAction(float t);

    // The last progress received.
    [[nodiscard]] float CurrentT() const noexcept { return _currentT; }

protected:
    float _currentT{0.0f};
};

}  // namespace game
