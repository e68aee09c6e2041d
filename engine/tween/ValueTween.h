#pragma once

#include <functional>
#include <utility>

#include "engine/math/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Exact at both ends (t = 0 gives a, t = 1 gives b), which a + (b - a) * t is not.
template <class T>
[[nodiscard]] T TweenLerp(const T& a, const T& b, float t) {
    return a * (1.0f - t) + b * t;
}

[[nodiscard]] inline Color TweenLerp(const Color& a, const Color& b, float t) {
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t),
            TweenLerp(a.a, b.a, t)};
}

// A tween of one value read and written through a getter/setter pair. The
// start value is read when the delay first ends (not at creation) and kept
// across restarts and loops.
template <class T>
class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Turns the requested end into the one played towards, once the start is
    // known; shortest-way rotations use it to wrap each angle.
    using EndResolver = std::function<T(const T& start, const T& requested)>;

    ValueTween(Getter getter, Setter setter, const T& end, float duration, EndResolver resolve = {})
        : _get(std::move(getter)),
          _set(std::move(setter)),
          _resolve(std::move(resolve)),
          _requestedEnd(end),
          _end(end) {
        SetDuration(duration);
    }

    // New end value; with snap the start becomes the current value. Plays again from time 0.
    void ChangeEndValue(const T& end, bool snapStartValue) {
        _requestedEnd = end;
        if (snapStartValue) {
            _start = _get();
            _hasStart = true;
        }
        if (_hasStart) _end = ResolveEnd();
        Restart();
    }

protected:
    void Begin() override {
        if (_hasStart) return;
        _start = _get();
        _end = ResolveEnd();
        _hasStart = true;
    }
    void Render(float eased) override {
        if (_hasStart) _set(TweenLerp(_start, _end, eased));
    }
    void Rewind() override { Render(0.0f); }

private:
    [[nodiscard]] T ResolveEnd() const {
        return _resolve ? _resolve(_start, _requestedEnd) : _requestedEnd;
    }

    Getter _get;
    Setter _set;
    EndResolver _resolve;
    T _requestedEnd;
    T _start{};
    T _end;
    bool _hasStart{false};
};

}  // namespace engine
