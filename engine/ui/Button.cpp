/*
 * Turns pointer events into listener calls and keeps one graphic's tint in step with the button's
 * state. Each state change ends in RefreshTint, which works the tint out afresh from
 * _interactable, the canvas groups and _pressed, so repeating it changes nothing.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Without this, enabling the button again before the pointer is lifted would bring the pressed
    // tint back.
    if (!interactable) _pressed = false;
    RefreshTint();
}

bool Button::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::AddOnClickListener(std::function<void()> listener) {
    _onClick.push_back(std::move(listener));
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* chosen = _targetGraphic.Get()) return chosen;
    return gameObject().GetComponent<Graphic>();
}

// The old graphic gets its normal tint back first, because RefreshTint only reaches the current
// one. Passing nullptr returns to the graphic found on the object.
void Button::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* previous = TargetGraphic()) previous->SetTint(kNormalTint);
    _targetGraphic = graphic;
    RefreshTint();
}

void Button::OnPointerDown(const PointerEventData& /*eventData*/) {
    _pressed = IsInteractable();
    RefreshTint();
}

void Button::OnPointerUp(const PointerEventData& /*eventData*/) {
    _pressed = false;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    // Asked again here, as the button may have been disabled since the press.
    if (!IsInteractable()) return;
    // A listener may add or clear listeners; call the ones there were.
    const std::vector<std::function<void()>> listeners = _onClick;
    for (const auto& listener : listeners) listener();
}

void Button::Update() {
    RefreshTint();
}

void Button::OnDisable() {
    _pressed = false;
    RefreshTint();
}

void Button::RefreshTint() const {
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr) return;
    if (!IsInteractable()) {
        graphic->SetTint(kDisabledTint);
    } else {
        graphic->SetTint(_pressed ? kPressedTint : kNormalTint);
    }
}

}  // namespace engine
