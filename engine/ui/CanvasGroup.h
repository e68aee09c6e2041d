#pragma once

#include "engine/core/Component.h"

namespace engine {

// Settings shared by a UI subtree: its alpha multiplies every graphic below
// it; a group that does not block raycasts lets touches through its subtree to
// whatever lies under it; a group that is not interactable still catches
// touches but hands them to nobody below it.
class CanvasGroup final : public Component {
public:
    [[nodiscard]] float Alpha() const noexcept { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha) noexcept;
    [[nodiscard]] bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable) noexcept { _interactable = interactable; }
    [[nodiscard]] bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) noexcept { _blocksRaycasts = blocks; }

    // False when a live group on the object or one of its ancestors is not interactable.
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _alpha{1.0f};
    bool _interactable{true};
    bool _blocksRaycasts{true};
};

}  // namespace engine
