#pragma once

#include <functional>
#include <memory>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;
class TweenCore;

// A handle to a running tween or sequence, made by the shortcuts or by
// TweenManager. It is a small value: copy it, keep it in a field, drop it;
// it never keeps the tween alive. Once the tween has been killed (by Kill, by
// auto-kill after it completes, by its target's destruction or by the
// manager) the handle is dead: IsActive() is false and every operation is a
// no-op. A default-constructed handle is dead from the start.
//
// The setters return the handle so that they chain:
//   TweenScale(t, {1, 1, 1}, 0.3f).SetEase(Ease::InBack).OnComplete([] { ... });
// Settings take effect from the next step; the start value is read when the
// delay first ends. Inside a sequence the sequence owns the timing: SetDelay,
// SetLoops, Complete, Restart and ChangeEndValue on such a tween are refused
// (logged).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    // `overshoot` shapes the back curves only (how far they swing past the ends).
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // Seconds before the first pass starts, and again after each Restart.
    Tween& SetDelay(float seconds);
    // Total passes: -1 for endless, 0 and 1 both mean once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Called once, when the last pass ends (or on Complete / Kill(true)); never after Kill().
    Tween& OnComplete(std::function<void()> callback);
    // Called after every step that changed the value, the last one included.
    Tween& OnUpdate(std::function<void()> callback);
    // Off: the tween stays alive, complete, after its last pass, ready for
    // Restart or ChangeEndValue; it then lives until killed.
    Tween& SetAutoKill(bool autoKill);
    // Unscaled tweens run on real time and keep running while the time scale is 0.
    Tween& SetUpdate(bool unscaled);
    // The object whose destruction (or freeing) kills this tween without
    // completing it; nullptr for none. The transform shortcuts set it already.
    Tween& SetTarget(const Object* target);

    // Stops the tween where it stands; with complete = true it first jumps to the end
    // and calls OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end of the last pass (an endless loop: the end of its first pass),
    // calls OnUpdate and OnComplete, then auto-kills unless told otherwise.
    void Complete();
    // Back to the start value captured earlier; the delay and the passes run again.
    void Restart();
    // Value tweens only (a mismatched type is a logged error): plays from the
    // start again towards `end`; with snapStartValue the start is first re-read
    // from the getter, otherwise the start captured earlier is kept.
    void ChangeEndValue(float end, bool snapStartValue);
    void ChangeEndValue(const Vector2& end, bool snapStartValue);
    void ChangeEndValue(const Vector3& end, bool snapStartValue);
    void ChangeEndValue(const Color& end, bool snapStartValue);

    // Alive: not killed. A completed tween with auto-kill off is still active.
    [[nodiscard]] bool IsActive() const;
    // Active and at the end of its last pass (so only with auto-kill off).
    [[nodiscard]] bool IsComplete() const;

private:
    friend class Sequence;

    // The core while the tween is alive, else nullptr. A tween whose target
    // has gone is killed here, so no handle call can reach a freed object.
    [[nodiscard]] std::shared_ptr<TweenCore> Alive() const;
    // Alive(), except for a tween played by a sequence: refused and logged.
    [[nodiscard]] std::shared_ptr<TweenCore> Standalone(const char* operation) const;
    template <class T>
    void ChangeEnd(const T& end, bool snapStartValue);

    std::weak_ptr<TweenCore> _core;
};

}  // namespace engine
