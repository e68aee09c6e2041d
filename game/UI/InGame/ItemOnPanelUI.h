#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerDownHandler.h"
#include "game/InGame/Items/ItemData.h"

namespace engine {
class Camera;
class CanvasGroup;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class LayersManager;

// One slot of the items panel: the icon of item `Id()`. Shown, a press on it creates that item
// at the floor point under the finger ("ItemIconClicked"); hidden, presses are ignored. The
// canvas group on the same object shows and hides it.
class ItemOnPanelUI final : public engine::Component, public engine::PointerDownHandler {
public:
    static constexpr float kFadeDuration = 0.1f;
    // How far a press looks for the floor.
    static constexpr float kFloorRayLength = 100.0f;

    // Scene settings.
    void SetItemName(engine::Text* itemName);
    void SetItemIcon(engine::UiImage* itemIcon);

    [[nodiscard]] int Id() const noexcept { return _id; }
    [[nodiscard]] bool Shown() const noexcept { return _shown; }

    // The slot stands for item `id` and shows its variant's icon (when it has an icon image).
    void Initialize(int id, const ItemData& itemData, std::string_view setName);
    // Fades in (0.1 s), or at once with force; accepts presses from now on.
    void Show(bool force);
    // Fades out (0.1 s), or at once with force; ignores presses from now on.
    void Hide(bool force);

    void OnPointerDown(const engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    // NOTE: the panel hides its slots from its own Awake, which runs before theirs.
    [[nodiscard]] engine::CanvasGroup* Group();
    void FadeTo(float alpha, engine::Ease ease);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _itemName;
    engine::Ref<engine::UiImage> _itemIcon;
    int _id{0};
    bool _shown{false};
    engine::Ref<engine::Camera> _camera;
    engine::Ref<LayersManager> _layers;  // the scene's, found on the first press
    engine::Tween _fadeTween;
};

}  // namespace game
