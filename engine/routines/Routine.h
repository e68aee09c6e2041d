#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/routines/CoroutineCompat.h"

namespace engine {

// What a suspended routine waits for before the runner resumes it.
struct RoutineWait {
    enum class Kind { None, Frame, ScaledSeconds, RealSeconds, Until };
    Kind kind{Kind::None};
    double seconds{0.0};   // for the two timed kinds
    double resumeAt{0.0};  // filled in by the runner when the wait begins
    std::uint64_t frame{0};
    std::function<bool()> condition;
};

struct RoutineState;

// A routine is a C++20 coroutine the engine resumes once per frame while it
// waits (see RoutineRunner). Write one as
//     Routine Intro() { co_await WaitForSecondsRealtime(1.0f); ... }
// and start it with Component::StartRoutine or RoutineRunner::Start. A routine
// may co_await another Routine: the inner one runs first, then the outer resumes.
// A Routine owns its coroutine frame; destroying it stops the routine.
// NOTE: frames never resume each other directly (no handle returned from
// await_suspend): they name the next frame in the shared state and the runner
// resumes it. Symmetric transfer would need tail calls, which the browser
// build must not require.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        coro::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // A finished inner routine hands back to the one awaiting it; the runner resumes that.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] bool Done() const noexcept { return !_handle || _handle.done(); }
    [[nodiscard]] Handle GetHandle() const noexcept { return _handle; }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return Done(); }
    void await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    Handle _handle;
};

// Shared by the frames of one started routine: the innermost frame to resume
// and what it waits for. `handOver` asks the runner to resume `leaf` at once: an
// inner routine was just awaited, or one finished and its caller goes on.
struct RoutineState {
    coro::coroutine_handle<> leaf;
    RoutineWait wait;
    bool handOver{false};
};

// The awaitable every wait below returns.
class WaitAwaiter {
public:
    explicit WaitAwaiter(RoutineWait wait) : _wait(std::move(wait)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    RoutineWait _wait;
};

// Resume after this many seconds of scaled time (never while timeScale is 0).
[[nodiscard]] WaitAwaiter WaitForSeconds(float seconds);
// Resume after this many seconds of unscaled real time.
[[nodiscard]] WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resume in the next frame.
[[nodiscard]] WaitAwaiter NextFrame();
// Resume in the first frame (from the next one on) in which the condition holds.
[[nodiscard]] WaitAwaiter WaitUntil(std::function<bool()> condition);

// Identifies a started routine; empty when the start was refused.
struct RoutineHandle {
    std::uint64_t id{0};
    [[nodiscard]] bool Valid() const noexcept { return id != 0; }
};

}  // namespace engine
