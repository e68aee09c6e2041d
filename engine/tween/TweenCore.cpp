#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Object.h"

namespace engine {
namespace {
// Ten frames of 0.01 s add up to a hair under 0.1 in binary floating point; a
// 0.1 s tween must still end on the tenth of them.
constexpr double kTimeTolerance = 1e-6;

// A callback may replace or drop itself (or kill its tween) while it runs, so
// the call goes through a copy.
void Notify(const std::function<void()>& callback) {
    if (!callback) return;
    const auto call = callback;
    call();
}
}  // namespace

void TweenCore::SetDuration(float seconds) noexcept {
    _duration = std::max(0.0, static_cast<double>(seconds));
}

void TweenCore::SetEase(Ease ease, float overshoot) noexcept {
    _ease = ease;
    _overshoot = overshoot;
}

void TweenCore::SetDelay(float seconds) noexcept {
    _delay = std::max(0.0, static_cast<double>(seconds));
}

void TweenCore::SetLoops(int count, LoopType type) noexcept {
    _loops = count < 0 ? -1 : std::max(1, count);
    _loopType = type;
}

void TweenCore::SetTarget(const Object* target) {
    _target = target;
    _targetLife = target != nullptr ? target->LifeToken() : std::weak_ptr<const void>{};
}

bool TweenCore::TargetGone() const {
    if (_target == nullptr) return false;
    // The token is checked first: once it has expired the object is freed memory.
    return _targetLife.expired() || _target->IsDestroyed();
}

void TweenCore::Advance(double seconds) {
    if (_killed || _complete || seconds <= 0.0) return;
    Goto(_time + seconds);
}

void TweenCore::Goto(double seconds) {
    if (_killed) return;
    const double previous = _time;
    _time = std::max(0.0, seconds);
    const double played = _time - _delay;
    if (played + kTimeTolerance < 0.0) {
        // Only a sequence running backwards takes a tween back into its delay.
        if (_time < previous) {
            _complete = false;
            _pass = 0;
            Render(0.0f);
        }
        return;
    }
    Begin();
    // A zero-length tween has nothing to show between its ends, even when endless.
    const bool lastPassOver = _loops > 0 && played + kTimeTolerance >= _duration * _loops;
    if (_duration <= 0.0 || lastPassOver) {
        if (_complete) return;
        const int finalPass = _loops > 0 ? _loops - 1 : _pass;
        EnterPass(finalPass);
        if (!_killed) Finish(finalPass);
        return;
    }
    const int pass = static_cast<int>(std::floor((played + kTimeTolerance) / _duration));
    EnterPass(pass);
    if (_killed) return;
    _complete = false;
    const double fraction = std::clamp(played - pass * _duration, 0.0, _duration) / _duration;
    RenderPass(pass, fraction);
    if (!_killed) Notify(_onUpdate);
}

void TweenCore::EnterPass(int pass) {
    while (_pass < pass && !_killed) {
        RenderPass(_pass, 1.0);
        ++_pass;
        if (_loopType == LoopType::Restart) Rewind();
    }
    // Seeking backwards (inside a yoyo sequence) replays nothing.
    _pass = pass;
}

void TweenCore::RenderPass(int pass, double fraction) {
    const bool backwards = _loopType == LoopType::Yoyo && pass % 2 == 1;
    const double share = backwards ? 1.0 - fraction : fraction;
    Render(Evaluate(_ease, static_cast<float>(share), _overshoot));
}

void TweenCore::Finish(int finalPass) {
    _complete = true;
    _pass = finalPass;
    RenderPass(finalPass, 1.0);
    if (_killed) return;
    Notify(_onUpdate);
    // OnUpdate may have killed or restarted the tween; then it has not completed.
    if (_killed || !_complete) return;
    Notify(_onComplete);
    // And so may OnComplete.
    if (_complete && _autoKill && !_nested) Kill(false);
}

void TweenCore::Complete() {
    if (_killed || _complete) return;
    Begin();
    // An endless loop has no last pass: it stops at the end value, as after one forward pass.
    Finish(_loops > 0 ? _loops - 1 : 0);
}

void TweenCore::Kill(bool complete) {
    if (_killed) return;
    if (complete) Complete();
    if (_killed) return;
    _killed = true;
    OnKilled();
}

void TweenCore::Restart() {
    if (_killed) return;
    _time = 0.0;
    _pass = 0;
    _complete = false;
    Rewind();
}

void TweenCore::KillNestedOn(const Object*) {}

}  // namespace engine
