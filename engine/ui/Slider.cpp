/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle. Presses and
 * drags share one path: screen point to local x, to a share of the track, to SetValue, which
 * clamps and then updates the visuals. Setting a rect also updates the visuals, so a newly
 * attached one shows the current value at once.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    // A reversed range collapses onto its minimum, (5, 2) becoming 5..5, because std::clamp needs
    // ordered bounds.
    _maxValue = std::max(maxValue, minValue);
    SetValue(_value);
}

void Slider::SetValue(float value) {
    _value = std::clamp(value, _minValue, _maxValue);
    UpdateVisuals();
}

float Slider::NormalizedValue() const noexcept {
    // An empty range would divide by zero, so it counts as share 0.
    return _maxValue > _minValue ? (_value - _minValue) / (_maxValue - _minValue) : 0.0f;
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handleRect = handle;
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    SetValueFromScreen(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    SetValueFromScreen(eventData.position);
}

void Slider::SetValueFromScreen(Vector2 screenPosition) {
    if (!_interactable || !CanvasGroup::AllowsInteraction(gameObject())) return;
    const RectTransform& track = RectTransform::Of(gameObject());
    const std::optional<Vector2> local = track.ScreenPointToLocal(screenPosition);
    const Rect rect = track.LocalRect();
    if (!local || rect.size.x <= 0.0f) return;
    const float share = std::clamp((local->x - rect.min.x) / rect.size.x, 0.0f, 1.0f);
    // On a track from -100 to 100 with range 10..20, a press at x = -50 gives share 0.25 and value
    // 12.5.
    SetValue(_minValue + share * (_maxValue - _minValue));
}

void Slider::UpdateVisuals() {
    const float share = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        // The fill spans its area's whole height: left alone, a fill with no height of its own
        // would never show.
        fill->SetAnchors({0.0f, 0.0f}, {share, 1.0f});
    }
    if (RectTransform* handle = _handleRect.Get()) {
        // Only x follows the value; the handle's own vertical anchors are kept.
        handle->SetAnchors({share, handle->AnchorMin().y}, {share, handle->AnchorMax().y});
    }
}

}  // namespace engine
