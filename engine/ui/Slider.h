#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"

namespace engine {

class RectTransform;

// A horizontal value bar. The fill rect's anchors stretch over its parent's
// full height, from the left edge to the value's share of the width; the
// handle, if any, sits at that share. When interactable, pressing or dragging on the slider sets
// the value from the touch's x across the slider's own rectangle.
class Slider final : public Component, public PointerDownHandler, public DragHandler {
public:
    [[nodiscard]] float MinValue() const noexcept { return _minValue; }
    [[nodiscard]] float MaxValue() const noexcept { return _maxValue; }
    // The value is clamped into the new range.
    void SetRange(float minValue, float maxValue);
    [[nodiscard]] float Value() const noexcept { return _value; }
    // Clamped to the range.
    void SetValue(float value);
    // The value's share of the range, 0..1.
    [[nodiscard]] float NormalizedValue() const noexcept;

    [[nodiscard]] RectTransform* FillRect() const noexcept { return _fillRect.Get(); }
    void SetFillRect(RectTransform* fill);
    [[nodiscard]] RectTransform* HandleRect() const noexcept { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);

    [[nodiscard]] bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable) noexcept { _interactable = interactable; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

private:
    void SetValueFromScreen(Vector2 screenPosition);
    void UpdateVisuals();

    float _minValue{0.0f};
    float _maxValue{1.0f};
    float _value{0.0f};
    bool _interactable{true};
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

}  // namespace engine
