#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Button;
class GameObject;
class RectTransform;
class Scene;

// A keyboard focus over the buttons a tap could press now, drawn as a ring around the focused
// one. Pressing taps the button's middle through the touch detector, so a press does exactly
// what a tap there does.
class FocusRing final : public Component {
public:
    static constexpr Color kRingColor{0.15f, 0.45f, 0.95f, 1.0f};
    // Canvas units between the button's edge and the ring, and the ring's width.
    static constexpr float kRingGap = 6.0f;
    static constexpr float kRingWidth = 8.0f;

    // Live, interactable buttons whose middle a tap would reach, top row first, each row from
    // the left.
    [[nodiscard]] static std::vector<Button*> Reachable(Scene& scene);
    // Where a tap presses `button`: the middle of its rectangle, in screen pixels.
    [[nodiscard]] static Vector2 PressPoint(const Button& button);

    [[nodiscard]] Button* Focused() const noexcept { return _focused.Get(); }
    void Focus(Button* button);
    // Moves `step` buttons on, wrapping; from no focus, +1 goes to the first and -1 to the last.
    void Step(int step);
    void Clear() { Focus(nullptr); }
    // Draws the ring around `target`, something the keyboard chose that is no button (a thing of
    // the world under it, say); no button is focused meanwhile. Clear or Focus ends it.
    void Outline(RectTransform& target);
    [[nodiscard]] bool Outlining() const noexcept { return static_cast<bool>(_outlined); }
    // Taps the focused button; false when none is focused.
    bool Press();
    // Taps `button`, focused or not.
    static void Tap(const Button& button);

protected:
    void Update() override;

private:
    void AttachRing(GameObject& target);

    Ref<Button> _focused;
    Ref<GameObject> _outlined;
    Ref<GameObject> _ring;
};

}  // namespace engine
