#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Time;
class TweenCore;

// Plays every tween and sequence of an application. Update runs once per
// frame, after routines: each tween advances by the frame's scaled delta (or
// the unscaled one), and OnUpdate / OnComplete run from inside it. A tween
// whose target is destroyed is killed there, before it would write again.
//
// Callbacks may start, kill or complete any tween, their own included: a
// tween started during Update first advances in the next one, and killed
// tweens are dropped only once the pass over the list is done.
class TweenManager {
public:
    explicit TweenManager(const Time& time) : _time(&time) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Takes over a new tween; it first advances in the next Update.
    Tween Play(std::shared_ptr<TweenCore> core);
    // An empty sequence, playing from the next Update; fill it before then.
    Sequence CreateSequence();

    // Kills, without completing, every tween (also inside sequences) whose target is `target`.
    void KillAllOn(const Object* target);
    // Kills every tween without completing it; no callback runs.
    void KillAll();

    // Tweens and sequences held, the killed ones included until the next Update drops them.
    [[nodiscard]] std::size_t Count() const noexcept { return _tweens.size(); }

    // One frame of tweens; called by Application::Step.
    void Update();
    // Whether any tween or sequence is still on its way (a completed one kept for reuse is not).
    [[nodiscard]] bool Playing() const;

private:
    const Time* _time;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
    bool _updating{false};
};

}  // namespace engine
