/*
 * Guards the core behind a tween handle. Each operation first obtains the core from Alive, or from
 * Standalone where a sequence owns the timing, and does nothing when that yields null. The strong
 * pointer obtained keeps the core in existence for the length of the call, even if the call kills
 * the tween.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

namespace engine {

std::shared_ptr<TweenCore> Tween::Alive() const {
    std::shared_ptr<TweenCore> core = _core.lock();
    if (!core || core->IsKilled()) return nullptr;
    if (core->TargetGone()) {
        // Ended without completing, so OnComplete does not run for a target that no longer exists.
        core->Kill(false);
        return nullptr;
    }
    return core;
}

std::shared_ptr<TweenCore> Tween::Standalone(const char* operation) const {
    std::shared_ptr<TweenCore> core = Alive();
    // A dead tween passes through as null without a log; only a live nested one is reported.
    if (core && core->IsNested()) {
        Log::Error(std::string("[Tween] ") + operation + " on a tween played by a sequence");
        return nullptr;
    }
    return core;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    // Allowed inside a sequence too, as the calls that go through Alive leave the place on the
    // timeline alone.
    if (const auto core = Alive()) core->SetEase(ease, overshoot);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (const auto core = Standalone("SetDelay")) core->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (const auto core = Standalone("SetLoops")) core->SetLoops(count, type);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (const auto core = Alive()) core->SetOnComplete(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (const auto core = Alive()) core->SetOnUpdate(std::move(callback));
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (const auto core = Alive()) core->SetAutoKill(autoKill);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (const auto core = Alive()) core->SetUnscaled(unscaled);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (const auto core = Alive()) core->SetTarget(target);
    return *this;
}

void Tween::Kill(bool complete) {
    // Works on a nested tween as well: its sequence keeps the item but skips it from then on.
    if (const auto core = Alive()) core->Kill(complete);
}

void Tween::Complete() {
    if (const auto core = Standalone("Complete")) core->Complete();
}

void Tween::Restart() {
    if (const auto core = Standalone("Restart")) core->Restart();
}

// Shared by the four overloads below, which fix T. The cast succeeds only if the tween was made
// for that very type: a float end for a ValueTween<Color> is logged and changes nothing, and so is
// any end given to a sequence.
template <class T>
void Tween::ChangeEnd(const T& end, bool snapStartValue) {
    const auto core = Standalone("ChangeEndValue");
    if (!core) return;
    auto* value = dynamic_cast<ValueTween<T>*>(core.get());
    if (value == nullptr) {
        Log::Error("[Tween] ChangeEndValue with a value of another type than the tween's");
        return;
    }
    value->ChangeEndValue(end, snapStartValue);
}

void Tween::ChangeEndValue(float end, bool snapStartValue) {
    ChangeEnd(end, snapStartValue);
}

void Tween::ChangeEndValue(const Vector2& end, bool snapStartValue) {
    ChangeEnd(end, snapStartValue);
}

void Tween::ChangeEndValue(const Vector3& end, bool snapStartValue) {
    ChangeEnd(end, snapStartValue);
}

void Tween::ChangeEndValue(const Color& end, bool snapStartValue) {
    ChangeEnd(end, snapStartValue);
}

bool Tween::IsActive() const {
    // Asking can itself end the tween: Alive kills one whose target has gone before the answer is
    // given.
    return Alive() != nullptr;
}

bool Tween::IsComplete() const {
    const auto core = Alive();
    // A tween that was auto-killed after its last pass gives false here, since its core no longer
    // counts as alive.
    return core && core->IsComplete();
}

}  // namespace engine
