/*
 * Forwards the building calls of a sequence handle to its SequenceCore, which checks and places
 * the items. The handle holds the core weakly through Tween, so on a dead sequence each call does
 * nothing and still returns the handle for chaining.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {

Sequence::Sequence(const std::shared_ptr<SequenceCore>& core)
    : Tween(std::weak_ptr<TweenCore>(core)) {}

std::shared_ptr<SequenceCore> Sequence::Timeline() const {
    // Only the constructor above sets the core, so it is always a SequenceCore.
    return std::static_pointer_cast<SequenceCore>(Alive());
}

Sequence& Sequence::Append(const Tween& tween) {
    // A dead tween arrives in the core as a null pointer, and CanHold refuses and logs it there.
    if (const auto timeline = Timeline()) timeline->Append(tween.Alive());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto timeline = Timeline()) timeline->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const auto timeline = Timeline()) timeline->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (const auto timeline = Timeline()) timeline->Insert(atSeconds, tween.Alive());
    return *this;
}

}  // namespace engine
