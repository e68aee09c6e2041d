#pragma once

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"

namespace engine {

class TouchScript;

// Runs an application with no window: a virtual clock moves on by exactly one
// frame's time before each Tick, so every run is the same. The frame callback
// runs after each frame (where a windowed loop would render).
class HeadlessRunner {
public:
    struct Options {
        // Its clock must be left empty: the runner supplies the virtual one.
        Application::Options application;
        float frameDelta{1.0f / 60.0f};
    };
    using FrameCallback = std::function<void(Application&)>;

    HeadlessRunner();
    explicit HeadlessRunner(Options options);

    [[nodiscard]] Application& App() noexcept { return _app; }
    // Advance it between frames to simulate a stall (the next frame sees the gap).
    [[nodiscard]] VirtualClock& Clock() noexcept { return *_clock; }
    // Replaces the callback; an empty function removes it.
    void SetFrameCallback(FrameCallback callback) { _frameCallback = std::move(callback); }

    void RunFrames(int frames);
    // Runs frames until `done` holds (checked before each frame) or `maxFrames`
    // have run; returns whether it holds.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Runs one frame per frame of the script, feeding its touches.
    void Play(const TouchScript& script);

private:
    void Frame();

    // WARNING: declared before _app, whose construction sets it. Owned by _app.
    VirtualClock* _clock{nullptr};
    Application _app;
    float _frameDelta{1.0f / 60.0f};
    FrameCallback _frameCallback;
};

}  // namespace engine
