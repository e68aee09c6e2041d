/*
 * Runs routines and delayed calls from Update, routines first. Start runs a routine at once up to
 * its first wait, and Update resumes it when that wait is over. Stopping and cancelling only set
 * flags, since the request may come from the very routine or call being run; Update later removes
 * what is flagged.
 */
#include "engine/routines/RoutineRunner.h"

#include <algorithm>

#include "engine/base/Time.h"

namespace engine {
namespace {
// Steps of 0.1 s add up to a hair under 1.0 in binary floating point; a wait
// of one second must still end on the tenth such step.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineRunner::~RoutineRunner() = default;

RoutineHandle RoutineRunner::Start(Routine routine, const void* owner) {
    if (routine.Done()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->owner = owner;
    entry->state = std::make_shared<RoutineState>();
    entry->state->leaf = routine.GetHandle();
    routine.GetHandle().promise().state = entry->state;
    entry->root = std::move(routine);

    // The entry is listed before it runs so that it can be stopped from inside. The reference is
    // to the heap object, so it survives _entries growing when the routine starts others.
    Entry& started = *entry;
    _entries.push_back(std::move(entry));
    // A routine that finishes or is stopped before its first wait ends yields an empty handle; its
    // entry stays flagged until the next Update.
    if (!Resume(started)) return {};
    return {started.id};
}

bool RoutineRunner::Resume(Entry& entry) {
    RoutineState& state = *entry.state;
    // Follows handovers within one call: if an outer routine awaits an inner one that waits a
    // frame, the loop runs outer, then inner, and stops. When the inner one later finishes, the
    // outer goes on in the same pass.
    do {
        // Both fields are cleared before resuming, because the frame sets them again while it
        // runs.
        state.wait = {};
        state.handOver = false;
        state.leaf.resume();
    } while (state.handOver);
    if (entry.root.Done()) {
        entry.stopped = true;
        return false;
    }
    BeginWait(entry.state->wait);
    return !entry.stopped;
}

void RoutineRunner::BeginWait(RoutineWait& wait) const {
    switch (wait.kind) {
        case RoutineWait::Kind::ScaledSeconds:
            wait.resumeAt = _time->ScaledTimeExact() + wait.seconds;
            break;
        case RoutineWait::Kind::RealSeconds:
            wait.resumeAt = _time->UnscaledTimeExact() + wait.seconds;
            break;
        default:
            break;
    }
    // A wait begun in frame 7 can end in frame 8 at the earliest, even one of zero seconds.
    wait.frame = _time->FrameCount();
}

bool RoutineRunner::WaitIsOver(const RoutineWait& wait) const {
    if (_time->FrameCount() <= wait.frame) return false;  // never twice in one frame
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::ScaledSeconds:
            return _time->ScaledTimeExact() + kTimeTolerance >= wait.resumeAt;
        case RoutineWait::Kind::RealSeconds:
            return _time->UnscaledTimeExact() + kTimeTolerance >= wait.resumeAt;
        case RoutineWait::Kind::Until:
            return wait.condition();
    }
    return true;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& entry : _entries) {
        if (entry->id == handle.id) entry->stopped = true;
    }
}

void RoutineRunner::StopAllOn(const void* owner) {
    for (auto& entry : _entries) {
        if (entry->owner == owner) entry->stopped = true;
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::Invoke(const void* owner, std::string name, float delaySeconds,
                           std::function<void()> call) {
    auto delayed = std::make_unique<DelayedCall>();
    delayed->owner = owner;
    delayed->name = std::move(name);
    // Measured in scaled time, so a delayed call holds still while scaled time does.
    delayed->fireAt = _time->ScaledTimeExact() + delaySeconds;
    delayed->call = std::move(call);
    _calls.push_back(std::move(delayed));
}

void RoutineRunner::CancelInvoke(const void* owner, std::string_view name) {
    for (auto& call : _calls) {
        if (call->owner == owner && call->name == name) call->cancelled = true;
    }
}

bool RoutineRunner::IsInvoking(const void* owner, std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const auto& c) {
        return c->owner == owner && c->name == name && !c->cancelled;
    });
}

void RoutineRunner::ForgetOwner(const void* owner) {
    StopAllOn(owner);
    for (auto& call : _calls) {
        if (call->owner == owner) call->cancelled = true;
    }
}

void RoutineRunner::Update() {
    // Entries started during this pass wait for the next frame; indexes stay valid
    // because entries are only appended here and erased below.
    const std::size_t routineCount = _entries.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        Entry& entry = *_entries[i];
        // The flag is tested at each entry's turn, so a routine stopped by an earlier one in this
        // pass does not run again.
        if (entry.stopped || !WaitIsOver(entry.state->wait)) continue;
        Resume(entry);
    }
    // Destroying a frame may run destructors that stop other routines; take the
    // dead entries out first, then let them go.
    std::vector<std::unique_ptr<Entry>> finished;
    for (auto& entry : _entries) {
        if (entry->stopped) finished.push_back(std::move(entry));
    }
    // Moved-out entries are null and must go before any frame is destroyed, as Stop and StopAllOn
    // dereference every element.
    std::erase(_entries, nullptr);
    finished.clear();

    // Counted after the routines ran: a zero-delay call made by a routine can fire in this Update,
    // one made by another delayed call waits for the next.
    const std::size_t callCount = _calls.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        DelayedCall& call = *_calls[i];
        if (call.cancelled || _time->ScaledTimeExact() + kTimeTolerance < call.fireAt) continue;
        // Flagged before it runs, so IsInvoking no longer counts it and the call may schedule
        // itself again under the same name.
        call.cancelled = true;
        call.call();
    }
    std::erase_if(_calls, [](const auto& c) { return c->cancelled; });
}

}  // namespace engine
