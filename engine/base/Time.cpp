/*
 * Turns each frame's real duration into scaled and unscaled clocks plus a count of fixed steps,
 * carrying the unused remainder to the next frame.
 */
#include "engine/base/Time.h"

namespace engine {

int Time::BeginFrame(float unscaledDelta) noexcept {
    if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    ++_frameCount;
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _scaledTime += _deltaTime;

    _fixedAccumulator += _deltaTime;
    // Small tolerance so that 0.02 s frames give exactly one step each.
    constexpr double kTolerance = 1e-7;
    int steps = 0;
    while (_fixedAccumulator + kTolerance >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        _fixedAccumulator -= kFixedDeltaTime;
        ++steps;
    }
    // Hitting the cap drops the remaining debt: at scale 1, a 1 s stall runs 16 steps (0.32 s).
    if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = 0.0;
    return steps;
}

}  // namespace engine
