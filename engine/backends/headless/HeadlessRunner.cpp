/*
 * Runs an application frame by frame through Frame, which moves the clock, ticks and then calls
 * back; the public ways of running differ in when they stop and what they feed in first. The clock
 * belongs to the application, and the runner keeps a plain pointer to move it.
 */
#include "engine/backends/headless/HeadlessRunner.h"

#include <memory>

#include "engine/backends/headless/TouchScript.h"
#include "engine/core/Assert.h"

namespace engine {
namespace {

Application::Options WithVirtualClock(Application::Options options, VirtualClock*& clock) {
    NOOK_ASSERT(options.clock == nullptr,
                "[Headless] the given clock is replaced by a virtual one");
    auto virtualClock = std::make_unique<VirtualClock>();
    // Taken before the move below, which leaves the owning pointer empty.
    clock = virtualClock.get();
    options.clock = std::move(virtualClock);
    return options;
}

}  // namespace

HeadlessRunner::HeadlessRunner() : HeadlessRunner(Options{}) {}

HeadlessRunner::HeadlessRunner(Options options)
    : _app(WithVirtualClock(std::move(options.application), _clock)),
      _frameDelta(options.frameDelta) {}

void HeadlessRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    // The last frame may have made it true, so it is asked once more.
    return done();
}

void HeadlessRunner::Play(const TouchScript& script) {
    for (int frame = 0; frame < script.FrameCount(); ++frame) {
        script.Feed(frame, _app.Input());
        Frame();
    }
}

void HeadlessRunner::Frame() {
    _clock->Advance(_frameDelta);
    _app.Tick();
    if (_frameCallback) _frameCallback(_app);
}

}  // namespace engine
