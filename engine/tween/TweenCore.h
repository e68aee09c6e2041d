#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;

// The playback shared by value tweens and sequences: delay, passes (loops),
// easing, completion and kill. Subclasses only say how a point of the
// animation looks (Render) and what happens when it first starts (Begin) or
// goes back to its start (Rewind). Owned by the TweenManager (or by the
// sequence that plays it); game code holds Tween handles, never cores.
//
// Time runs from 0 at creation; the delay comes first, then the passes.
// Callbacks: OnUpdate after every rendered step, then OnComplete once when the
// last pass ends; both are called from Goto/Complete, never later. Killed is
// final: nothing plays or calls back afterwards.
class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Length of one pass in seconds (negative values become 0).
    void SetDuration(float seconds) noexcept;
    void SetEase(Ease ease, float overshoot) noexcept;
    // Seconds to wait before the first pass (and again after Restart).
    void SetDelay(float seconds) noexcept;
    // Total passes: negative for endless, 0 and 1 both mean once.
    void SetLoops(int count, LoopType type) noexcept;
    void SetAutoKill(bool autoKill) noexcept { _autoKill = autoKill; }
    void SetUnscaled(bool unscaled) noexcept { _unscaled = unscaled; }
    // The object whose destruction kills this tween; nullptr for none.
    void SetTarget(const Object* target);
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); }
    // Marks the tween as played by a sequence: the manager stops driving it
    // and it is never auto-killed (the sequence may play it again).
    void MarkNested() noexcept { _nested = true; }

    // Moves time forward by `seconds`; nothing once complete or killed, or for seconds <= 0.
    void Advance(double seconds);
    // Shows the tween at `seconds` since its start (delay included); used by sequences,
    // which may also seek backwards.
    void Goto(double seconds);
    // Jumps to the end of the last pass (endless: the end of the first pass) and calls
    // OnUpdate and OnComplete; nothing if already complete or killed.
    void Complete();
    // Stops where it stands (or completes first, with complete = true); idempotent.
    void Kill(bool complete);
    // Back to time 0 and the captured start value; the delay runs again.
    void Restart();
    // Kills tweens played inside this one whose target is `target`.
    virtual void KillNestedOn(const Object* target);

    [[nodiscard]] bool IsKilled() const noexcept { return _killed; }
    [[nodiscard]] bool IsComplete() const noexcept { return _complete; }
    [[nodiscard]] bool IsNested() const noexcept { return _nested; }
    [[nodiscard]] bool IsUnscaled() const noexcept { return _unscaled; }
    // True once time has moved (or the tween was completed) since creation or the last Restart.
    [[nodiscard]] bool HasStarted() const noexcept { return _time > 0.0 || _complete; }
    [[nodiscard]] bool IsEndless() const noexcept { return _loops < 0; }
    [[nodiscard]] const Object* Target() const noexcept { return _target; }
    // True when a target was set and has been destroyed or freed since.
    [[nodiscard]] bool TargetGone() const;
    [[nodiscard]] double Duration() const noexcept { return _duration; }
    // Delay plus all passes; only meaningful for a finite loop count.
    [[nodiscard]] double Span() const noexcept { return _delay + _duration * _loops; }

protected:
    // Called whenever the delay is over; must capture start values only the first time.
    virtual void Begin() = 0;
    // Shows the eased share `eased` of the way (exactly 0 and 1 at the pass ends).
    virtual void Render(float eased) = 0;
    // Puts the animation back at its start, without reading anything anew.
    virtual void Rewind() = 0;
    virtual void OnKilled() {}
    void SetLength(double seconds) noexcept { _duration = seconds; }

private:
    // Finishes the passes before `pass` so a sequence sees each of them end.
    void EnterPass(int pass);
    void RenderPass(int pass, double fraction);
    void Finish(int finalPass);

    double _duration{0.0};
    double _delay{0.0};
    double _time{0.0};
    int _loops{1};
    int _pass{0};
    LoopType _loopType{LoopType::Restart};
    Ease _ease{kDefaultEase};
    float _overshoot{kDefaultOvershoot};

    bool _autoKill{true};
    bool _unscaled{false};
    bool _nested{false};
    bool _complete{false};
    bool _killed{false};

    const Object* _target{nullptr};
    std::weak_ptr<const void> _targetLife;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
};

}  // namespace engine
