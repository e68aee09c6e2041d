/*
 * Builds tweens that animate transform properties or values supplied by the caller. A tween
 * shortcut wraps its value in a getter and a setter and passes them to Start, which creates the
 * tween, sets its target and plays it on the current application's manager. The transform
 * shortcuts capture a raw pointer to the transform and name its game object as the target, so that
 * pointer relies on the tween being killed with the object.
 */
#include "engine/core/TweenShortcuts.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {
template <class T>
Tween Start(std::function<T()> getter, std::function<void(T)> setter, const T& to, float duration,
            const Object* target = nullptr, typename ValueTween<T>::EndResolver resolve = {}) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to, duration,
                                                std::move(resolve));
    // Set before Play, so the manager receives the tween already tied to its object. Null ties it
    // to none, which is what the getter and setter shortcuts leave it at.
    core->SetTarget(target);
    return Application::Current().Tweens().Play(std::move(core));
}

// One axis of the world position; the other two are read at each step so that
// separate tweens of separate axes can run together.
Tween StartAxis(Transform& transform, int axis, float to, float duration) {
    Transform* t = &transform;
    return Start<float>([t, axis] { return t->Position()[axis]; },
                        [t, axis](float value) {
                            // Under a rotated parent one world axis can affect all three local
                            // ones, so the whole position is read, changed on one axis and written
                            // back.
                            Vector3 position = t->Position();
                            position[axis] = value;
                            t->SetPosition(position);
                        },
                        to, duration, &transform.gameObject());
}

// The same end angle, moved by whole turns to within half a turn of the start.
Vector3 ShortestEnd(const Vector3& start, const Vector3& requested) {
    Vector3 end;
    for (int axis = 0; axis < 3; ++axis) {
        // remainder gives the nearest offset, from -180 to 180. From 350 to a requested 10 the
        // difference is -340, which becomes 20, so the end is 370 and the turn goes forward by 20
        // instead of back by 340.
        end[axis] = start[axis] + std::remainder(requested[axis] - start[axis], 360.0f);
    }
    return end;
}
}  // namespace

// The setter converts through the parent as it is at that step, so a moving parent does not carry
// the path along.
Tween TweenPosition(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Start<Vector3>([t] { return t->Position(); },
                          [t](Vector3 value) { t->SetPosition(value); }, to, duration,
                          &transform.gameObject());
}

Tween TweenPositionX(Transform& transform, float to, float duration) {
    return StartAxis(transform, 0, to, duration);
}

Tween TweenPositionY(Transform& transform, float to, float duration) {
    return StartAxis(transform, 1, to, duration);
}

Tween TweenPositionZ(Transform& transform, float to, float duration) {
    return StartAxis(transform, 2, to, duration);
}

// Runs in the parent's space, so a moving parent carries the whole motion with it.
Tween TweenLocalPosition(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Start<Vector3>([t] { return t->LocalPosition(); },
                          [t](Vector3 value) { t->SetLocalPosition(value); }, to, duration,
                          &transform.gameObject());
}

// Only Fast passes ShortestEnd, which would fold a request of 720 from a start of 0 back to 0 and
// cancel the spin.
Tween TweenRotation(Transform& transform, const Vector3& toDegrees, float duration,
                    RotateMode mode) {
    Transform* t = &transform;
    // Euler angles are interpolated, not quaternions: that is what lets a
    // Beyond360 tween spin whole turns.
    return Start<Vector3>([t] { return t->EulerAngles(); },
                          [t](Vector3 degrees) { t->SetEulerAngles(degrees); }, toDegrees, duration,
                          &transform.gameObject(),
                          mode == RotateMode::Fast ? ShortestEnd : nullptr);
}

Tween TweenScale(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Start<Vector3>([t] { return t->LocalScale(); },
                          [t](Vector3 value) { t->SetLocalScale(value); }, to, duration,
                          &transform.gameObject());
}

Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration) {
    return Start<float>(std::move(getter), std::move(setter), to, duration);
}

Tween TweenVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                   const Vector2& to, float duration) {
    return Start<Vector2>(std::move(getter), std::move(setter), to, duration);
}

Tween TweenColor(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
                 float duration) {
    return Start<Color>(std::move(getter), std::move(setter), to, duration);
}

Tween TweenAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float to,
                 float duration) {
    // Both lambdas need the getter, so each holds a copy, while the setter has one user and is
    // moved.
    auto alphaOf = [getter] { return getter().a; };
    auto withAlpha = [getter, setter = std::move(setter)](float alpha) {
        Color color = getter();
        color.a = alpha;
        setter(color);
    };
    return Start<float>(std::move(alphaOf), std::move(withAlpha), to, duration);
}

Sequence NewSequence() {
    return Application::Current().Tweens().CreateSequence();
}

}  // namespace engine
