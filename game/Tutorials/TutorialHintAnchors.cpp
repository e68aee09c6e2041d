#include "game/Tutorials/TutorialHintAnchors.h"

#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Levels/LevelsSetData.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/InGame/Storage/StoragePlatform.h"
#include "game/Tutorials/TapHintStage.h"
#include "game/Tutorials/TutorialFourthStage.h"
#include "game/Tutorials/TutorialThirdStage.h"
#include "game/UI/InGame/DesignPreviewUI.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

// An unturned floor item stands in the right wall's half when it faces that wall, and a turn
// swaps the halves; the zones part along the diagonal through the room's corner.
bool StandsInRightWallHalf(const ItemMovement& item) {
    return item.ItemData()->PositionNearRightWall() != item.Flipped();
}

// Where in the room, in cells from the corner (x along the right wall, y up, z along the left
// wall), the middle of the floor's half on that wall's side lies.
Vector3 HalfMiddle(Vector3Int room, bool rightWallHalf) {
    const float w = static_cast<float>(room.x);
    const float d = static_cast<float>(room.z);
    return rightWallHalf ? Vector3{w * 2.0f / 3.0f, 0.0f, d / 3.0f}
                         : Vector3{w / 3.0f, 0.0f, d * 2.0f / 3.0f};
}

Vector3 CellsToWorld(const GridManager& grid, Vector3 cells) {
    const float c = grid.CurrentRoomData()->CellSize();
    const Vector3 corner = grid.GetRoomCornerPosition();
    return {corner.x - cells.x * c, corner.y + cells.y * c, corner.z + cells.z * c};
}

bool FootprintFree(const GridManager& grid, Vector3Int anchor, Vector3Int size) {
    for (int i = anchor.x - size.x + 1; i <= anchor.x; ++i) {
        for (int j = anchor.y; j < anchor.y + size.y; ++j) {
            for (int k = anchor.z - size.z + 1; k <= anchor.z; ++k) {
                const GridCube* cube = grid.GetGridCube({i, j, k});
                if (cube == nullptr || grid.GridCubeNotEmpty(*cube)) return false;
            }
        }
    }
    return true;
}

// The middle of the cube's face on the item's surface, where the touch ray meets it.
Vector3 FacePoint(const GridManager& grid, Vector3Int anchor, CanPlaceOptions surface) {
    const Vector3 face = HasFlag(surface, CanPlaceOptions::Floor)      ? Vector3{0.5f, 0.0f, 0.5f}
                         : HasFlag(surface, CanPlaceOptions::LeftWall) ? Vector3{0.0f, 0.5f, 0.5f}
                                                                       : Vector3{0.5f, 0.5f, 0.0f};
    return CellsToWorld(grid, Vector3(anchor) + face);
}

}  // namespace

void TutorialHintAnchors::SetStages(TutorialThirdStage* third, TutorialFourthStage* fourth) {
    _third = third;
    _fourth = fourth;
}

std::optional<Vector3Int> TutorialHintAnchors::PlaceFor(const GridManager& grid,
                                                        const ItemMovement& item) {
    if (!grid.CurrentRoomData() || !item.ItemData()) return std::nullopt;
    const Vector3Int room = grid.CurrentRoomData()->RoomSize();
    const CanPlaceOptions surface = item.CurrentCanPlaceOptions();
    const Vector3Int size = item.CurrentGridSize();
    const bool onFloor = HasFlag(surface, CanPlaceOptions::Floor);
    const bool onLeftWall = !onFloor && HasFlag(surface, CanPlaceOptions::LeftWall);
    const bool rightHalf = StandsInRightWallHalf(item);
    Vector3 middle = HalfMiddle(room, rightHalf);
    if (!onFloor) {
        middle = onLeftWall ? Vector3{0.0f, room.y / 2.0f, room.z / 2.0f}
                            : Vector3{room.x / 2.0f, room.y / 2.0f, 0.0f};
    }
    std::optional<Vector3Int> best;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < room.x; ++i) {
        for (int j = 0; j < room.y; ++j) {
            for (int k = 0; k < room.z; ++k) {
                const Vector3Int anchor{i, j, k};
                // On the surface's contact layer, and for the floor clear of the diagonal, so
                // the item does not turn as it is put down.
                if (onFloor && (j != 0 || (rightHalf ? k >= i : i >= k))) continue;
                if (!onFloor && (onLeftWall ? i != 0 : k != 0)) continue;
                if (grid.AdjustGridPosition(surface, anchor, size, anchor) != anchor) continue;
                if (!FootprintFree(grid, anchor, size)) continue;
                const Vector3 offset = Vector3(anchor) + Vector3(0.5f) - middle;
                const float score = glm::dot(offset, offset);
                if (score < bestScore) {
                    bestScore = score;
                    best = anchor;
                }
            }
        }
    }
    return best;
}

Vector3 TutorialHintAnchors::TurnPoint(const GridManager& grid, const ItemMovement& item) {
    const CanPlaceOptions surface = item.CurrentCanPlaceOptions();
    // A wall item turns over the floor beside the other wall, a floor item over the other half.
    const bool turnsInRightWallHalf = HasFlag(surface, CanPlaceOptions::Floor)
                                          ? !StandsInRightWallHalf(item)
                                          : HasFlag(surface, CanPlaceOptions::LeftWall);
    return CellsToWorld(grid, HalfMiddle(grid.CurrentRoomData()->RoomSize(), turnsInRightWallHalf));
}

void TutorialHintAnchors::SetTapHints(TapHint design, TapHint room) {
    _design = std::move(design);
    _room = std::move(room);
}

void TutorialHintAnchors::FollowDesignList() {
    // Of the free designs not chosen yet, the one nearest the middle of the screen, so the ring
    // round it stays whole on the screen.
    const float middle = static_cast<float>(App().ScreenSize().x) / 2.0f;
    std::optional<Vector2> pick;
    for (const DesignPreviewUI* card :
         gameObject().GetScene().FindObjectsOfType<DesignPreviewUI>()) {
        if (!card->Shown() || card->Locked() || card->Selected()) continue;
        const auto corners = engine::RectTransform::Of(card->gameObject()).WorldCorners();
        const Vector2 centre((corners[0] + corners[2]) * 0.5f);
        if (!pick || std::abs(centre.x - middle) < std::abs(pick->x - middle)) pick = centre;
    }
    if (pick) PlaceTapHint(_design, *pick);
}

void TutorialHintAnchors::FollowRoom(const engine::Camera& camera) {
    const auto* room = gameObject().GetScene().FindObjectOfType<RoomDesignHandler>();
    if (room == nullptr || room->FloorRenderer() == nullptr || room->WallsRenderer() == nullptr) {
        return;
    }
    const engine::Bounds floor = room->FloorRenderer()->WorldBounds();
    const engine::Bounds walls = room->WallsRenderer()->WorldBounds();
    const Vector3 middle = (glm::min(floor.min, walls.min) + glm::max(floor.max, walls.max)) * 0.5f;
    PlaceTapHint(_room, Vector2(camera.WorldToScreenPoint(middle)));
}

void TutorialHintAnchors::PlaceTapHint(const TapHint& hint, Vector2 screen) {
    if (!hint.ring || !hint.finger) return;
    const std::optional<Vector2> at = Anchored(*hint.ring, screen);
    // The bottom edge of the screen under the point.
    const std::optional<Vector2> edge = Anchored(*hint.ring, {screen.x, 0.0f});
    if (!at || !edge) return;
    hint.ring->SetAnchoredPosition(*at);
    // Near the bottom edge, as round a design card, the ring shrinks and the finger rises so
    // that both stay whole even at their pulses' largest.
    const float below = std::max(at->y - edge->y, 0.0f) / kPulseScale;
    const float ring = std::min(hint.ringSize, 2.0f * below);
    hint.ring->SetSizeDelta(Vector2{ring});
    const float fingerHalf = hint.finger->SizeDelta().y * kPulseScale / 2.0f;
    const float fingerY = std::max(at->y + hint.fingerOffset.y, edge->y + fingerHalf);
    hint.finger->SetAnchoredPosition({at->x + hint.fingerOffset.x, fingerY});
}

void TutorialHintAnchors::Update() {
    const engine::Camera* camera = engine::Camera::Main();
    if (_design.stage && _design.stage->Started()) FollowDesignList();
    if (_room.stage && _room.stage->Started() && camera != nullptr) FollowRoom(*camera);
    const bool third = _third && _third->Started();
    const bool fourth = _fourth && _fourth->Started();
    if ((!third && !fourth) || camera == nullptr || !FindLevel()) return;
    ItemMovement* item = NextOnStorage();
    if (item == nullptr || !item->ItemData()) return;
    // The points are taken as the item lies on the platform; a held item may turn, and the hint
    // should keep showing the way it began with.
    const bool held = _movement && _movement->HeldItem() == item;
    const Vector2 start(camera->WorldToScreenPoint(StoragePoint(*item)));

    if (third) {
        if (!held || !_place || _place->item != item->Id()) {
            const std::optional<Vector3Int> place = PlaceFor(*_grid, *item);
            if (!place) return;
            const CanPlaceOptions surface = item->CurrentCanPlaceOptions();
            _place = Target{item->Id(), FacePoint(*_grid, *place, surface), surface};
        }
        const engine::RectTransform* hand = _third->Drag().Hand();
        if (hand == nullptr) return;
        const auto from = Anchored(*hand, start);
        const auto to = Anchored(*hand, TouchPointFor(*camera, *_place));
        if (from && to) _third->SetDragPositions(*from - _handGrip, *to - _handGrip);
    }
    if (fourth) {
        if (!held || !_turn || _turn->item != item->Id()) {
            _turn = Target{item->Id(), TurnPoint(*_grid, *item), item->CurrentCanPlaceOptions()};
        }
        const engine::RectTransform* hand = _fourth->Drag().Hand();
        if (hand == nullptr) return;
        const auto from = Anchored(*hand, start);
        const auto to = Anchored(*hand, TouchPointFor(*camera, *_turn));
        if (!from || !to) return;
        _fourth->SetDragPositions(*from - _handGrip, *to - _handGrip);
        if (engine::UiImage* icon = _fourth->RotationIcon()) {
            engine::RectTransform::Of(icon->gameObject())
                .SetAnchoredPosition(*to - _handGrip + _rotationOffset);
        }
    }
}

bool TutorialHintAnchors::FindLevel() {
    const engine::Scene& scene = gameObject().GetScene();
    if (!_grid) _grid = scene.FindObjectOfType<GridManager>();
    if (!_storage) _storage = scene.FindObjectOfType<StoragePlatform>();
    if (!_movement) _movement = scene.FindObjectOfType<ItemsMovementManager>();
    return _grid && _grid->CurrentRoomData() && _storage && _storage->CurrentLevelData() &&
           _storage->Storage() != nullptr;
}

ItemMovement* TutorialHintAnchors::NextOnStorage() const {
    ItemMovement* next = nullptr;
    for (ItemMovement* item : gameObject().GetScene().FindObjectsOfType<ItemMovement>()) {
        if (!item->Placed() && (next == nullptr || item->Id() < next->Id())) next = item;
    }
    return next;
}

// The middle of the item as it stands on its own slot, even while the player holds it.
Vector3 TutorialHintAnchors::StoragePoint(const ItemMovement& item) const {
    const auto& slots = _storage->CurrentLevelData()->DataSetOne()->LocalPositionsOnStorage();
    const auto id = static_cast<std::size_t>(item.Id());
    const Vector3 slot = id < slots.size() ? _storage->Storage()->TransformPoint(slots[id])
                                           : item.transform().Position();
    const auto* box = item.gameObject().GetComponent<engine::BoxCollider>();
    const Vector3 middle = box != nullptr ? box->WorldBox().center - item.transform().Position()
                                          : Vector3{0.0f, item.Size().y / 2.0f, 0.0f};
    return slot + middle;
}

Vector2 TutorialHintAnchors::TouchPointFor(const engine::Camera& camera,
                                           const Target& target) const {
    // A finger's ray starts lifted (the item shows above the finger), so the finger rests that
    // much lower than the point it reaches; a mouse reaches what it points at.
    Vector3 world = target.point;
    if (App().Input().CurrentTouch().pointer == engine::PointerKind::Finger) {
        const Vector3 direction = camera.ScreenPointToRay(Vector2{0.0f}).direction;
        world -= ItemsMovementManager::FingerRayLift(direction, target.surface);
    }
    return Vector2(camera.WorldToScreenPoint(world));
}

std::optional<Vector2> TutorialHintAnchors::Anchored(const engine::RectTransform& picture,
                                                     Vector2 screen) {
    const engine::Transform* parent = picture.transform().Parent();
    const auto* area =
        parent != nullptr ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (area == nullptr) return std::nullopt;
    const std::optional<Vector2> local = area->ScreenPointToLocal(screen);
    if (!local) return std::nullopt;
    const engine::Rect rect = area->LocalRect();
    return *local - (rect.min + rect.size * picture.AnchorMin());
}

}  // namespace game
