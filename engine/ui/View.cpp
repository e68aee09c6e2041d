/*
 * Moves a view between shown and hidden, with one progress value from which both alpha and scale
 * are derived. Show and Hide switch input on the canvas group first, then either arrive directly
 * or start a tween on that progress. Both ways end in Arrive, which settles the state and then
 * calls the listeners.
 */
#include "engine/ui/View.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void View::Show(bool animated) {
    if (_state == State::Visible) return;
    CaptureScale();
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
    CanvasGroup& group = Group();
    group.SetInteractable(true);
    group.SetBlocksRaycasts(true);
    if (!animated || _duration <= 0.0f) {
        Arrive(State::Visible);
    } else if (_state != State::Showing) {
        // Repeating an animated Show during the fade in lets that fade run on; a call without
        // animation ends it early through Arrive.
        FadeTowards(State::Visible);
    }
}

void View::Hide(bool animated) {
    if (_state == State::Hidden) return;
    CaptureScale();
    CanvasGroup& group = Group();
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    if (!animated || _duration <= 0.0f) {
        Arrive(State::Hidden);
    } else if (_state != State::Hiding) {
        FadeTowards(State::Hidden);
    }
}

void View::AddShownListener(std::function<void()> listener) {
    _onShown.push_back(std::move(listener));
}

void View::AddHiddenListener(std::function<void()> listener) {
    _onHidden.push_back(std::move(listener));
}

void View::Awake() {
    Group();
}

CanvasGroup& View::Group() {
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) return *group;
    return gameObject().AddComponent<CanvasGroup>();
}

void View::CaptureScale() {
    // Taken only once, before the first fade changes the scale; reading it again mid-fade would
    // take a shrunken scale for the authored one.
    if (_scaleCaptured) return;
    _visibleScale = transform().LocalScale();
    _scaleCaptured = true;
}

void View::FadeTowards(State arrival) {
    // The old fade has to stop first, or two tweens would write the same progress.
    _fade.Kill();
    const bool showing = arrival == State::Visible;
    _state = showing ? State::Showing : State::Hiding;
    const float target = showing ? 1.0f : 0.0f;
    // The time shrinks with the distance left: turning back to visible at progress 0.6 with a
    // duration of 0.25 takes 0.4 * 0.25 = 0.1 seconds.
    _fade = TweenFloat([this] { return _progress; },
                       [this](float progress) {
                           _progress = progress;
                           Apply();
                       },
                       target, std::abs(target - _progress) * _duration)
                .SetEase(Ease::Linear)  // Apply eases the look; progress must run evenly both ways
                .SetUpdate(true)
                .SetTarget(this)
                .OnComplete([this, arrival] { Arrive(arrival); });
}

void View::Apply() {
    const float eased = Evaluate(Ease::OutQuad, _progress);
    Group().SetAlpha(eased);
    // With reduced motion the view only fades, at its own size.
    if (App().ReducedMotion()) {
        // Restores the authored scale if earlier steps, before reduced motion came on, had changed
        // it.
        if (_scaleCaptured) transform().SetLocalScale(_visibleScale);
    } else if (_hiddenScale != 1.0f) {
        // With a hidden scale of 0.8, progress 0.5 eases to 0.75, giving alpha 0.75 and a scale
        // factor of 0.8 + 0.2 * 0.75 = 0.95.
        transform().SetLocalScale(_visibleScale * (_hiddenScale + (1.0f - _hiddenScale) * eased));
    }
}

void View::Arrive(State state) {
    _fade.Kill();
    // State, progress and look are all final before the listeners run, so a listener sees the
    // finished view and can itself call Show or Hide.
    _state = state;
    _progress = state == State::Visible ? 1.0f : 0.0f;
    Apply();
    // A listener may add listeners; call the ones there were.
    const std::vector<std::function<void()>> listeners =
        state == State::Visible ? _onShown : _onHidden;
    for (const auto& listener : listeners) listener();
}

}  // namespace engine
