/*
 * Implements the coroutine side of routines: awaiting, finishing and waiting each record in the
 * shared RoutineState which frame goes next, and return control to whoever resumed the frame. A
 * frame handover sets handOver; a wait leaves it false, which ends the resume loop.
 */
#include "engine/routines/Routine.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    // A throwing routine ends there; the frame loop goes on.
    try {
        // Rethrows the exception in flight to learn its type. An inner routine that threw still
        // reaches its final suspend, so its caller resumes as after a normal return.
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("[Routines] a routine threw: ") + error.what());
    } catch (...) {
        Log::Error("[Routines] a routine threw an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    promise_type& finished = h.promise();
    // A root routine has no continuation; handOver stays false and the runner then sees the root
    // as done.
    if (!finished.continuation || !finished.state) return;
    finished.state->leaf = finished.continuation;
    finished.state->handOver = true;
}

void Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& inner = _handle.promise();
    inner.continuation = awaiting;
    // An inner routine has no state until it is awaited; sharing the caller's lets its own waits
    // reach the runner.
    inner.state = awaiting.promise().state;
    inner.state->leaf = _handle;
    inner.state->handOver = true;
}

void WaitAwaiter::await_suspend(Routine::Handle awaiting) noexcept {
    RoutineState& state = *awaiting.promise().state;
    state.leaf = awaiting;
    state.wait = std::move(_wait);
}

WaitAwaiter WaitForSeconds(float seconds) {
    return WaitAwaiter({RoutineWait::Kind::ScaledSeconds, seconds, 0.0, 0, {}});
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return WaitAwaiter({RoutineWait::Kind::RealSeconds, seconds, 0.0, 0, {}});
}

WaitAwaiter NextFrame() {
    return WaitAwaiter({RoutineWait::Kind::Frame, 0.0, 0.0, 0, {}});
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return WaitAwaiter({RoutineWait::Kind::Until, 0.0, 0.0, 0, std::move(condition)});
}

}  // namespace engine
