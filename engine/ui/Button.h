#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

class Graphic;

// A clickable element. It needs a raycast-target graphic on its object or
// below it to be touched. A click calls the listeners in the order they were
// added, only while the button is interactable (itself and every canvas group
// above it). Its target graphic (by default the first graphic on its object)
// is tinted while pressed or disabled; the tint follows in the next Update
// when only a canvas group changed.
class Button final : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
    static constexpr Color kNormalTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    [[nodiscard]] bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable itself and not under a non-interactable canvas group.
    [[nodiscard]] bool IsInteractable() const;

    void AddOnClickListener(std::function<void()> listener);
    void RemoveAllOnClickListeners() { _onClick.clear(); }

    [[nodiscard]] Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void RefreshTint() const;

    bool _interactable{true};
    bool _pressed{false};
    Ref<Graphic> _targetGraphic;
    std::vector<std::function<void()>> _onClick;
};

}  // namespace engine
