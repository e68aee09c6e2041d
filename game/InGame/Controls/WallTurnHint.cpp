/*
 * Each frame the hint is worked out afresh from the controller's held item, room, camera and flip
 * timer, with no state of its own beyond the icon's enabled flag. Configure has to run first,
 * since Update does nothing until the icon exists. Update decides visibility, then finds the floor
 * cube to hover over, and last derives size and opacity from the progress of the turn.
 */
#include "game/InGame/Controls/WallTurnHint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/UI/Common/UiArt.h"

namespace game {
namespace {

constexpr engine::Color kArrow{1.0f, 0.55f, 0.35f, 1.0f};
constexpr float kCellsAcross = 1.2f;
constexpr float kPulseSpeed = 4.0f;

}  // namespace

void WallTurnHint::Configure(ItemsMovementManager& controller) {
    _controller = &controller;
    _icon = &gameObject().AddComponent<engine::SpriteRenderer>();
    _icon->SetSprite(UiArt::Get(UiArt::Picture::Rotation));
    _icon->SetEnabled(false);
}

bool WallTurnHint::Shown() const noexcept {
    return _icon && _icon->Enabled();
}

void WallTurnHint::Update() {
    if (!_icon) return;
    const ItemMovement* item = _controller ? _controller->HeldItem() : nullptr;
    const GridManager* grid = _controller ? &_controller->Grid() : nullptr;
    const RoomData* room = grid != nullptr ? grid->CurrentRoomData().get() : nullptr;
    const engine::Camera* camera = _controller ? _controller->TouchCamera() : nullptr;
    const CanPlaceOptions surface =
        item != nullptr ? item->CurrentCanPlaceOptions() : CanPlaceOptions::Floor;
    const bool onWall =
        surface == CanPlaceOptions::LeftWall || surface == CanPlaceOptions::RightWall;
    // This flag is what Shown reports, and it also guards the code below: past the next line the
    // room and camera are known to be non-null.
    _icon->SetEnabled(onWall && room != nullptr && camera != nullptr &&
                      camera->IsActiveAndEnabled());
    if (!_icon->Enabled()) return;

    // The middle of the floor row along the other wall: the left wall's cubes have i = 0 and
    // the right wall's k = 0.
    const engine::Vector3Int size = room->RoomSize();
    // A room of size x = 6 and z = 4 gives cube (3, 0, 0) for an item on the left wall and (0, 0,
    // 2) for one on the right.
    const engine::Vector3Int cube = surface == CanPlaceOptions::LeftWall
                                        ? engine::Vector3Int{size.x / 2, 0, 0}
                                        : engine::Vector3Int{0, 0, size.z / 2};
    const GridCube* below = grid->GetGridCube(cube);
    if (below == nullptr) {
        _icon->SetEnabled(false);
        return;
    }
    transform().SetPosition(below->transform().Position());
    // Taking the camera's rotation keeps the flat sprite parallel to the view.
    transform().SetRotation(camera->transform().Rotation());

    const float progress =
        std::clamp(_controller->FlipTimer() / _controller->GetTimeForFlip(surface), 0.0f, 1.0f);
    const float pulse = 0.5f + 0.5f * std::sin(App().GetTime().UnscaledTime() * kPulseSpeed);
    // Dividing by the sprite's own width makes the arrow 1.2 cells wide at rest, whatever the
    // picture's size; progress then adds up to 35%.
    const float across = room->CellSize() * kCellsAcross / _icon->GetSprite()->worldSize.x;
    transform().SetLocalScale(engine::Vector3(across * (1.0f + 0.35f * progress)));
    engine::Color color = kArrow;
    // The pulse moves opacity between 0.55 and 0.8; once progress is higher it takes over,
    // reaching 1 as the turn falls due.
    color.a = std::max(progress, 0.55f + 0.25f * pulse);
    _icon->SetColor(color);
}

}  // namespace game
