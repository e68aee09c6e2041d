#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

// A handle to a sequence: a timeline of tweens and callbacks played as one
// tween (its own delay, loops, ease - linear unless set - and callbacks; all
// the Tween operations apply to the whole timeline). Build it in the frame it
// is made: once it has started playing, adding to it is refused (logged).
//
// The tweens put in it are played by it alone, from its time: each reads its
// start value when the playhead first reaches it, so steps on the same target
// chain. Killing the sequence kills them. A restart loop puts every tween back
// to its start (the earliest tween of a target wins); a yoyo loop plays the
// timeline backwards, passing callbacks again on the way.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceCore>& core);

    // Each refuses (logged) a dead, started or nested tween, a sequence and an endless loop.
    // Plays `tween` from the current end of the timeline.
    Sequence& Append(const Tween& tween);
    // Lengthens the timeline by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    // Calls `callback` when the playhead reaches the current end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);
    // Plays `tween` from `atSeconds` into the timeline, alongside what is there;
    // the timeline grows if the tween ends after it.
    Sequence& Insert(float atSeconds, const Tween& tween);

private:
    [[nodiscard]] std::shared_ptr<SequenceCore> Timeline() const;
};

}  // namespace engine
