/*
 * Ties a row of two buttons to the item selected in the movement controller. Configure wires the
 * presses and hides the row; from then on Update reads the selection each frame, so no event is
 * needed to show, move or hide it.
 */
#include "game/UI/InGame/SelectionButtons.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"

namespace game {

// Adds click listeners and removes none, so it is meant to run once for a pair of buttons.
void SelectionButtons::Configure(ItemsMovementManager& controller, engine::Canvas& canvas,
                                 engine::RectTransform& row, engine::Button& turn,
                                 engine::Button& back) {
    _controller = &controller;
    _canvas = &canvas;
    _row = &row;
    _turn = &turn;
    _back = &back;
    turn.AddOnClickListener([this] {
        if (_controller) _controller->TurnSelected();
    });
    back.AddOnClickListener([this] {
        if (_controller) _controller->ReturnSelected();
    });
    row.gameObject().SetActive(false);
}

void SelectionButtons::Update() {
    engine::RectTransform* row = _row.Get();
    if (row == nullptr || !_controller || !_canvas) return;
    const ItemMovement* item = _controller->SelectedItem();
    const engine::Camera* camera = _controller->TouchCamera();
    row->gameObject().SetActive(item != nullptr && camera != nullptr);
    if (item == nullptr || camera == nullptr) return;
    // Under the item, kept on the screen.
    const float scale = _canvas->ScaleFactor();
    const engine::Vector2 screen(App().ScreenSize());
    // Half the row in screen pixels: a 200 by 80 row at scale 2 gives (200, 80).
    const engine::Vector2 half = row->SizeDelta() * (scale / 2.0f);
    engine::Vector2 at(camera->WorldToScreenPoint(item->transform().Position()));
    at.y -= half.y * 2.0f;
    // With that row, an item at height 100 puts it at -60, raised here to 80. The inner max keeps
    // the upper bound from falling below the lower one when the row is larger than the screen.
    at = glm::clamp(at, half, glm::max(half, screen - half));
    row->transform().SetPosition({at.x, at.y, 0.0f});
}

}  // namespace game
