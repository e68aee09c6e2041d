/*
 * Ties one item id to an icon, a fading canvas group and a press that is reported as an event.
 * Initialize gives the slot its id and picture, while Show and Hide switch whether presses count
 * and move the alpha, at once or through FadeTo. A press is turned into a floor position by a
 * camera ray and sent out with the id; creating the item is left to the event's listeners.
 */
#include "game/UI/InGame/ItemOnPanelUI.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Events/ItemEvents.h"

namespace game {

void ItemOnPanelUI::SetItemName(engine::Text* itemName) {
    _itemName = itemName;
}

void ItemOnPanelUI::SetItemIcon(engine::UiImage* itemIcon) {
    _itemIcon = itemIcon;
}

void ItemOnPanelUI::Awake() {
    _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
}

void ItemOnPanelUI::Start() {
    _camera = engine::Camera::Main();
}

engine::CanvasGroup* ItemOnPanelUI::Group() {
    if (!_canvasGroup) _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    return _canvasGroup.Get();
}

void ItemOnPanelUI::Initialize(int id, const ItemData& itemData, std::string_view setName) {
    _id = id;
    // Without an icon image the slot still takes the id, but the name text is left untouched as
    // well.
    if (!_itemIcon) return;
    // NOTE: sprites are named by their id until the icon pictures can be looked up.
    auto icon = std::make_shared<engine::Sprite>();
    icon->name = itemData.GetPreviewImageBySetName(setName);
    _itemIcon->SetSprite(std::move(icon));
    _itemIcon->gameObject().SetActive(true);
    if (_itemName) {
        _itemName->gameObject().SetActive(false);
        _itemName->SetText(itemData.ItemName());
    }
}

void ItemOnPanelUI::Show(bool force) {
    _shown = true;
    if (force) {
        // A fade still running would overwrite the forced alpha on its next step, so it is stopped
        // first.
        _fadeTween.Kill();
        if (engine::CanvasGroup* group = Group()) group->SetAlpha(1.0f);
    } else {
        FadeTo(1.0f, engine::Ease::InBounce);
    }
}

void ItemOnPanelUI::Hide(bool force) {
    _shown = false;
    if (force) {
        _fadeTween.Kill();
        if (engine::CanvasGroup* group = Group()) group->SetAlpha(0.0f);
    } else {
        FadeTo(0.0f, engine::Ease::Linear);
    }
}

void ItemOnPanelUI::FadeTo(float alpha, engine::Ease ease) {
    engine::CanvasGroup* group = Group();
    if (group == nullptr) return;
    // The newest fade decides; an older one still running would only fight it.
    _fadeTween.Kill();
    // The getter lets the fade start from the alpha shown: a slot hidden while at 0.4 fades from
    // 0.4 to 0, without a jump to 1.
    _fadeTween =
        engine::TweenFloat([group] { return group->Alpha(); },
                           [group](float value) { group->SetAlpha(value); }, alpha, kFadeDuration)
            .SetEase(ease)
            .SetTarget(group);
}

void ItemOnPanelUI::OnPointerDown(const engine::PointerEventData& eventData) {
    // The flag changes when a fade begins, not when it ends, so a slot that is still fading out
    // already ignores presses.
    if (!_shown) return;
    // With no camera, or no floor within the ray's length, the event is still sent and carries the
    // origin as its position.
    engine::Vector3 position{0.0f};
    if (_camera) {
        const auto hit =
            engine::Physics::Raycast(_camera->ScreenPointToRay(eventData.position), kFloorRayLength,
                                     LayersManager::Kept(_layers).FloorTouchLayer());
        if (hit) position = hit->point;
    }
    App().Events().Execute(ItemEvents::ItemIconClickedEvent, _id, position);
}

}  // namespace game
