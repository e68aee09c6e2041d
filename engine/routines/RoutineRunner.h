#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

class Time;

// Resumes routines and fires delayed calls once per frame (after Update).
// A routine has an owner (a component, stopped when that is disabled or
// destroyed) or none (the global runner). Starting and stopping routines from
// inside a routine or a delayed call is safe.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : _time(&time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine up to its first wait now; returns an empty handle when it
    // finished without waiting.
    RoutineHandle Start(Routine routine, const void* owner = nullptr);
    void Stop(RoutineHandle handle);
    void StopAllOn(const void* owner);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] std::size_t RunningCount() const;
    // Delayed calls still to fire.
    [[nodiscard]] std::size_t DelayedCallCount() const noexcept { return _calls.size(); }

    // Delayed calls by name, on scaled time. A later Invoke under the same name
    // adds a second call; CancelInvoke removes every call of that name.
    void Invoke(const void* owner, std::string name, float delaySeconds,
                std::function<void()> call);
    void CancelInvoke(const void* owner, std::string_view name);
    [[nodiscard]] bool IsInvoking(const void* owner, std::string_view name) const;

    // Stops routines and drops delayed calls of an owner that is going away.
    void ForgetOwner(const void* owner);

    // One frame: resume every routine whose wait is over, then fire due calls.
    void Update();

private:
    struct Entry {
        std::uint64_t id{0};
        const void* owner{nullptr};
        Routine root;
        std::shared_ptr<RoutineState> state;
        bool stopped{false};
    };
    struct DelayedCall {
        const void* owner{nullptr};
        std::string name;
        double fireAt{0.0};
        std::function<void()> call;
        bool cancelled{false};
    };

    void BeginWait(RoutineWait& wait) const;
    [[nodiscard]] bool WaitIsOver(const RoutineWait& wait) const;
    // Resumes the routine's innermost frame; true while it is still running.
    bool Resume(Entry& entry);

    const Time* _time;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<DelayedCall>> _calls;
    std::uint64_t _nextId{1};
};

}  // namespace engine
