#pragma once

#include <cstdint>

namespace engine {

// Frame timing. Scaled time runs at timeScale (0 pauses it, and with it
// FixedUpdate, scaled waits and tweens on scaled time); unscaled time always
// follows the clock. Only Application advances it.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long stall (a breakpoint, a suspended app) must not replay minutes of physics.
    static constexpr int kMaxFixedStepsPerFrame = 16;

    [[nodiscard]] float ScaledTime() const noexcept { return static_cast<float>(_scaledTime); }
    [[nodiscard]] float UnscaledTime() const noexcept { return static_cast<float>(_unscaledTime); }
    [[nodiscard]] double ScaledTimeExact() const noexcept { return _scaledTime; }
    [[nodiscard]] double UnscaledTimeExact() const noexcept { return _unscaledTime; }
    [[nodiscard]] float DeltaTime() const noexcept { return _deltaTime; }
    [[nodiscard]] float UnscaledDeltaTime() const noexcept { return _unscaledDeltaTime; }
    [[nodiscard]] float FixedDeltaTime() const noexcept { return kFixedDeltaTime; }
    [[nodiscard]] float TimeScale() const noexcept { return _timeScale; }
    // Negative scales are treated as 0.
    void SetTimeScale(float scale) noexcept { _timeScale = scale < 0.0f ? 0.0f : scale; }
    // Number of the frame being run; 0 before the first Step.
    [[nodiscard]] std::uint64_t FrameCount() const noexcept { return _frameCount; }

    // Begins a frame of `unscaledDelta` seconds; returns the fixed steps it owes.
    int BeginFrame(float unscaledDelta) noexcept;

private:
    double _scaledTime{0.0};
    double _unscaledTime{0.0};
    double _fixedAccumulator{0.0};
    float _deltaTime{0.0f};
    float _unscaledDeltaTime{0.0f};
    float _timeScale{1.0f};
    std::uint64_t _frameCount{0};
};

}  // namespace engine
