#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;

// A screen or panel that shows and hides, by fading the canvas group on its
// object (added if missing) and, optionally, growing from a smaller scale (not
// with the application's reduced motion on: then it fades at its own size).
//
// Hidden means alpha 0, not interactable and letting touches through; the
// object stays active, so components inside it keep their Update and can
// watch the view's state. Show makes the group interactable and blocking at
// once, Hide makes it neither at once; the fade follows. A view starts
// Visible (as authored); call Hide(false) while building to start hidden.
//
// The fade is a tween on unscaled time, so a view opened while the game is
// paused (time scale 0) still appears. Calling Show while hiding (or the
// reverse) turns back from where the fade is. Shown and hidden listeners run,
// in the order added, when the view arrives at Visible or Hidden: at once when
// not animated, from the tween's completion (the frame's tween step) otherwise;
// never when the view is already in that state.
class View : public Component {
public:
    enum class State { Visible, Hidden, Showing, Hiding };
    static constexpr float kDefaultDuration = 0.25f;

    // Also activates the object if it was deactivated.
    void Show(bool animated = true);
    void Hide(bool animated = true);
    [[nodiscard]] State GetState() const noexcept { return _state; }

    // Seconds of a full fade.
    [[nodiscard]] float Duration() const noexcept { return _duration; }
    void SetDuration(float seconds) noexcept { _duration = seconds; }
    // Scale of the hidden view relative to its authored scale; 1 fades only.
    [[nodiscard]] float HiddenScale() const noexcept { return _hiddenScale; }
    void SetHiddenScale(float scale) noexcept { _hiddenScale = scale; }

    void AddShownListener(std::function<void()> listener);
    void AddHiddenListener(std::function<void()> listener);

protected:
    void Awake() override;

private:
    CanvasGroup& Group();
    void CaptureScale();
    // Fades towards Visible or Hidden, for the part of the way still to go.
    void FadeTowards(State arrival);
    void Apply();
    void Arrive(State state);

    State _state{State::Visible};
    float _progress{1.0f};  // 0 hidden .. 1 visible
    float _duration{kDefaultDuration};
    float _hiddenScale{1.0f};
    bool _scaleCaptured{false};
    Vector3 _visibleScale{1.0f};
    Tween _fade;
    std::vector<std::function<void()>> _onShown;
    std::vector<std::function<void()>> _onHidden;
};

}  // namespace engine
