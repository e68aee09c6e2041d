/*
 * Turns touches and key commands into picking up, dragging, turning, placing and returning a
 * single held item. While a level is active, Update passes the current touch to TouchBegan, Drag
 * and TouchEnded. Drag finds the cell under the pointer, SetItemOnGrid stores whether the item
 * fits there, and Release acts on that stored answer. The held item, its current cell, the
 * selected flag and the fit are shared by all these steps. Picking an item up frees its grid
 * cells; Release and PutBack fill cells again, while ReturnToStorage raises the storage event
 * instead.
 */
#include "game/InGame/Items/ItemsMovementManager.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridCubeSide.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/InGame/Storage/StoragePlatform.h"
#include "game/Player/ComfortSettings.h"

namespace game {
namespace {

using engine::RaycastHit;
using engine::Vector2;
using engine::Vector3;

constexpr float kPickDistance = 1000.0f;
constexpr float kTouchDistance = 100.0f;
// The first probe and three half-cell diagonal steps reach about two cells from the floor point.
// The floor zones reach far beyond the room, so a longer search would pull the item to a cell
// far from the finger.
constexpr int kProbeAttempts = 4;

std::optional<RaycastHit> Cast(const engine::Ray& ray, float distance, engine::LayerMask mask) {
    return engine::Physics::Raycast(ray, distance, mask);
}

}  // namespace

// Has to run before the first item event or touch, since Grid() and Layers() assert that their
// managers are set.
void ItemsMovementManager::Configure(engine::GameObject& itemMoveHelper, GridManager& grid,
                                     const LayersManager& layers, engine::Camera& camera) {
    _itemMoveHelper = &itemMoveHelper;
    _grid = &grid;
    _layers = &layers;
    _camera = &camera;
}

GridManager& ItemsMovementManager::Grid() const {
    // Both live as long as the scene; once the scene is torn down nothing here may run.
    NOOK_ASSERT(_grid, "[Items] the touch controller has no grid manager");
    return *_grid;
}

const LayersManager& ItemsMovementManager::Layers() const {
    NOOK_ASSERT(_layers, "[Items] the touch controller has no layers manager");
    return *_layers;
}

void ItemsMovementManager::OnEnable() {
    engine::EventBus& events = App().Events();
    _subscriptions.Add(events, LevelEvents::OnLevelLoaded, this,
                       &ItemsMovementManager::OnLevelLoaded);
    _subscriptions.Add(events, LevelEvents::OnLevelCompleted, this,
                       &ItemsMovementManager::OnLevelCompleted);
    _subscriptions.Add(events, ItemEvents::ItemInLevel, this, &ItemsMovementManager::OnItemInLevel);
}

void ItemsMovementManager::OnDisable() {
    // Pairs with OnEnable, so enabling the component again does not leave each handler subscribed
    // twice.
    _subscriptions.Clear();
}

void ItemsMovementManager::OnLevelLoaded(const LevelData* /*levelData*/, bool /*firstSet*/) {
    // Touches are ignored until this is set, and again once the level is complete.
    _initialized = true;
    _placements = {};
}

void ItemsMovementManager::OnLevelCompleted() {
    _itemMovement = nullptr;
    _selected = false;
    _initialized = false;
    _currentGridCube = nullptr;
}

// Makes an item the held one without the pick-up pop or sound and without freeing grid cells. A
// null item just empties the hand.
void ItemsMovementManager::OnItemInLevel(int /*id*/, ItemMovement* item) {
    _flipTimer = 0.0f;
    // Set before the grid is shown, because ShowGridForItem reads from the held item whether it is
    // a covering.
    _itemMovement = item;
    if (item != nullptr) ShowGridForItem(item->CurrentCanPlaceOptions(), item->CurrentGridSize());
}

void ItemsMovementManager::Update() {
    const engine::TouchDetector& input = App().Input();
    if (!_initialized || !input.TouchInProgress()) return;
    const engine::Touch& touch = input.CurrentTouch();
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            // Both flags keep their value between touches, so each new touch has to start them
            // afresh.
            _dragging = false;
            _pickedThisTouch = false;
            TouchBegan(touch.startPosition);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            TouchEnded(touch);
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            // Until it leaves the tap radius a touch may still be a tap, which moves nothing.
            if (!_dragging && glm::distance(touch.position, touch.startPosition) > kTapRadius) {
                _dragging = true;
                // Dragging from anywhere takes a selected item along.
                _selected = false;
            }
            // Also runs while the finger rests, so the flip timer goes on counting over a wrong
            // zone.
            if (_dragging) Drag(touch.position);
            break;
    }
}

// A tap is a touch that ended normally without ever leaving the tap radius. A cancelled touch is
// treated like the end of a drag.
void ItemsMovementManager::TouchEnded(const engine::Touch& touch) {
    const bool tap = !_dragging && touch.phase == engine::TouchPhase::Ended &&
                     glm::distance(touch.position, touch.startPosition) <= kTapRadius;
    _dragging = false;
    if (!tap) {
        Release();
        return;
    }
    if (_pickedThisTouch) {
        // The tap that picked the item up: it stays lifted, waiting for where to go.
        _selected = true;
    } else if (_selected) {
        TapWhileSelected(touch.position);
    } else {
        // An item held without a pick-up ("ItemInLevel") is let go as by a drag's end.
        Release();
    }
}

// Tries the nearest item first, then a cell on the item's own surface, then the storage platform;
// anything else deselects. An item must be held, as it is dereferenced at once.
void ItemsMovementManager::TapWhileSelected(Vector2 position) {
    ItemMovement& selected = *_itemMovement;
    const engine::Ray ray = _camera->ScreenPointToRay(position);
    const auto itemHit = Cast(ray, kPickDistance, Layers().ObstaclesCheckLayers());
    const auto cellHit = Cast(ray, kPickDistance, Layers().GridLayer());
    ItemMovement* other = itemHit ? itemHit->gameObject->GetComponent<ItemMovement>() : nullptr;
    // What is nearer the eye is what the tap is on: an item in front of a cell, or a cell in
    // front of an item.
    if (other != nullptr && (!cellHit || itemHit->distance <= cellHit->distance)) {
        if (other == &selected) {
            Deselect();
        } else {
            Select(*other);
        }
        return;
    }
    // A cell on another surface does not count: with a left-wall item held, a tap on a floor face
    // falls through to the platform test.
    if (cellHit) {
        const GridCubeSide* side = cellHit->gameObject->GetComponent<GridCubeSide>();
        if (side != nullptr && side->GridCube() != nullptr &&
            side->GridSide() == GetGridTypeForItem(selected.CurrentCanPlaceOptions())) {
            // AimAt sets the cell and the fit that Release reads. If the item does not fit there,
            // Release puts it back or returns it to storage.
            AimAt(*side->GridCube());
            Release(By::Tap);
            return;
        }
    }
    if (_storage != nullptr && _storage->Storage() != nullptr) {
        const float height = _storage->Storage()->Position().y;
        // The ray must start above the platform and point down. This rules out a division by zero
        // and a crossing behind the eye.
        if (ray.direction.y < 0.0f && ray.origin.y > height) {
            // From y = 10 with a direction y of -0.5 and the platform at y = 2, the factor is (2 -
            // 10) / -0.5 = 16, so the point lies 16 direction lengths along the ray.
            const Vector3 point =
                ray.origin + ray.direction * ((height - ray.origin.y) / ray.direction.y);
            // Measured in the platform's own space, so the square test holds however the platform
            // is turned.
            const Vector3 local = _storage->Storage()->InverseTransformPoint(point);
            constexpr float half = StoragePlatform::kPlatformSize / 2.0f;
            if (std::abs(local.x) <= half && std::abs(local.z) <= half) {
                ReturnSelected();
                return;
            }
        }
    }
    Deselect();
}

void ItemsMovementManager::Select(ItemMovement& item) {
    // An item that is held but not selected, such as one being dragged, cannot be displaced.
    if (!_initialized || (_itemMovement && !_selected)) return;
    if (_itemMovement == &item) return;
    // The previous item is settled first, because OnItemClick overwrites the held item and would
    // leave the old one with no place on the grid.
    if (_itemMovement) Deselect();
    OnItemClick(item);
    _selected = true;
}

// Does for a chosen cell what Drag does for the one under the pointer, leaving cell and fit ready
// for Release.
void ItemsMovementManager::AimAt(GridCube& cube) {
    ItemMovement* item = _itemMovement.Get();
    if (item == nullptr) return;
    _currentGridCube = &cube;
    _itemMoveHelper->transform().SetPosition(cube.transform().Position());
    item->UpdateTarget(Grid().GetItemPositionOnGrid(
        item->CurrentCanPlaceOptions(), item->CurrentGridSize(), cube.Indexes(), cube.Indexes()));
    // Must come before UpdateLayers, which draws the item by the fit computed here.
    SetItemOnGrid(item->CurrentCanPlaceOptions(), item->CurrentGridSize(), cube);
    item->UpdateLayers(_availableForPlacement);
}

void ItemsMovementManager::PlaceSelected() {
    if (_selected) Release(By::Key);
}

void ItemsMovementManager::TurnSelected() {
    ItemMovement* item = _itemMovement.Get();
    if (!_selected || item == nullptr) return;
    // An item allowed on the floor and the left wall counts as Floor before the turn and as
    // RightWall after it, so its cell is dropped below. A plain floor item stays on Floor and
    // keeps its cell.
    const GridSide before = GetGridTypeForItem(item->CurrentCanPlaceOptions());
    FlipHeldItem();
    // A cell of the wall it has left is no place for it.
    if (GetGridTypeForItem(item->CurrentCanPlaceOptions()) != before) _currentGridCube = nullptr;
}

void ItemsMovementManager::ReturnSelected() {
    if (_selected && _itemMovement) ReturnToStorage(*_itemMovement);
}

void ItemsMovementManager::Deselect() {
    ItemMovement* item = _itemMovement.Get();
    if (!_selected || item == nullptr) return;
    // Picking up leaves the placed flag set, so it still tells an item taken from the room from
    // one taken off the platform.
    if (item->Placed()) {
        PutBack(*item);
    } else {
        ReturnToStorage(*item);
    }
}

void ItemsMovementManager::TouchBegan(Vector2 startPosition) {
    // With an item already held, a new touch picks nothing; a drag then moves the held item.
    if (_itemMovement || !_camera) return;
    const auto hit = Cast(_camera->ScreenPointToRay(startPosition), kPickDistance,
                          Layers().ObstaclesCheckLayers());
    if (!hit) return;
    // Other objects on the obstacle layers carry no ItemMovement and are ignored.
    if (ItemMovement* item = hit->gameObject->GetComponent<ItemMovement>()) {
        OnItemClick(*item);
        _pickedThisTouch = true;
    }
}

// Shared by touch picking and Select. It sets no selected flag: Select does so itself, and a touch
// does so when it ends as a tap.
void ItemsMovementManager::OnItemClick(ItemMovement& itemMovement) {
    _flipTimer = 0.0f;
    _itemMovement = &itemMovement;
    itemMovement.SelectForMoving();
    // Frees the item's own cells, or it would block itself when its fit is tested near its old
    // place.
    Grid().RemoveObjectFilling(itemMovement.Id());
    ShowGridForItem(itemMovement.CurrentCanPlaceOptions(), itemMovement.CurrentGridSize());
}

// Only a finger gets the lifted ray; other pointers aim exactly where they point.
engine::Ray ItemsMovementManager::GetRayFromTouch(Vector2 currentTouchPosition,
                                                  CanPlaceOptions canPlaceOption) const {
    engine::Ray ray = _camera->ScreenPointToRay(currentTouchPosition);
    if (App().Input().CurrentTouch().pointer == engine::PointerKind::Finger)
        ray.origin += FingerRayLift(ray.direction, canPlaceOption);
    return ray;
}

Vector3 ItemsMovementManager::FingerRayLift(Vector3 direction,
                                            CanPlaceOptions canPlaceOption) noexcept {
    // An item that may use the floor gets the smaller offset even if it may also use a wall. For a
    // floor item and direction (0.6, -0.5, -0.6), the turned vector is (0.6, 0.6, -0.5) and the
    // lift (0.18, 0.18, -0.15), so the origin rises.
    const float offset = HasFlag(canPlaceOption, CanPlaceOptions::Floor) ? 0.3f : 0.6f;
    // The direction turned by +90 degrees about x: (x, y, z) becomes (x, -z, y).
    return Vector3{direction.x, -direction.z, direction.y} * offset;
}

bool ItemsMovementManager::CheckGridUnderTouch(Vector2 touchPosition,
                                               std::optional<RaycastHit>& hit) const {
    // `hit` is overwritten on a miss too, so a result from an earlier cast never survives. An item
    // must be held.
    hit = Cast(GetRayFromTouch(touchPosition, _itemMovement->CurrentCanPlaceOptions()),
               kTouchDistance, Layers().GridLayer());
    return hit.has_value();
}

bool ItemsMovementManager::CheckFloorUnderTouch(Vector2 touchPosition,
                                                std::optional<RaycastHit>& hit) const {
    hit = Cast(GetRayFromTouch(touchPosition, _itemMovement->CurrentCanPlaceOptions()),
               kTouchDistance, Layers().FloorTouchLayer());
    return hit.has_value();
}

// Fallback for when the pointer's ray meets no cell. It takes the point on the floor zone and
// probes from there towards the item's surface: downwards for the floor, along +x for the left
// wall, along -z for the right wall.
bool ItemsMovementManager::CheckGridFromTouch(Vector2 touchPosition,
                                              std::optional<RaycastHit>& hit) const {
    hit.reset();
    std::optional<RaycastHit> floorHit;
    if (!CheckFloorUnderTouch(touchPosition, floorHit)) return false;

    const float cell = Grid().CurrentRoomData()->CellSize();
    const CanPlaceOptions surface = _itemMovement->CurrentCanPlaceOptions();
    engine::Ray probe{floorHit->point, {0.0f, -1.0f, 0.0f}};
    if (HasFlag(surface, CanPlaceOptions::Floor)) {
        // Starts ten cells up, so that the downward probe comes from above the cells.
        probe.origin += Vector3{0.0f, 10.0f * cell, 0.0f};
    } else if (HasFlag(surface, CanPlaceOptions::LeftWall)) {
        // Wall probes start two cells above the floor point and run level towards the wall.
        probe = {floorHit->point + Vector3{0.0f, 2.0f * cell, 0.0f}, {1.0f, 0.0f, 0.0f}};
    } else if (HasFlag(surface, CanPlaceOptions::RightWall)) {
        probe = {floorHit->point + Vector3{0.0f, 2.0f * cell, 0.0f}, {0.0f, 0.0f, -1.0f}};
    }
    // Without a current cell one probe must do; the longer search only helps an item that is
    // already on the grid.
    const int attempts = _currentGridCube ? kProbeAttempts : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        hit = Cast(probe, kTouchDistance, Layers().GridLayer());
        if (hit) return true;
        // With a cell size of 1 the later probes are shifted by (0.5, -0.5), (1, -1) and (1.5,
        // -1.5) in x and z, the last about 2.1 cells from the start.
        probe.origin += Vector3{cell / 2.0f, 0.0f, -cell / 2.0f};
    }
    return false;
}

// Gives the point where the pointer's ray crosses the height of the platform's top, or nothing if
// it lies outside the platform's square. Unlike the tap test it uses the finger-lifted ray, in
// line with the rest of a drag.
std::optional<Vector3> ItemsMovementManager::PointOnStorage(Vector2 touchPosition) const {
    const engine::Transform* top = _storage ? _storage->Storage() : nullptr;
    if (top == nullptr || _itemMovement == nullptr) return std::nullopt;
    const engine::Ray ray = GetRayFromTouch(touchPosition, _itemMovement->CurrentCanPlaceOptions());
    const float height = top->Position().y;
    // A level or rising ray, or one starting at or below the top, never meets it from above.
    if (ray.direction.y >= 0.0f || ray.origin.y <= height) return std::nullopt;
    const Vector3 point = ray.origin + ray.direction * ((height - ray.origin.y) / ray.direction.y);
    const Vector3 local = top->InverseTransformPoint(point);
    constexpr float half = StoragePlatform::kPlatformSize / 2.0f;
    if (std::abs(local.x) > half || std::abs(local.z) > half) return std::nullopt;
    return point;
}

void ItemsMovementManager::HoldOverStorage(ItemMovement& item, Vector3 point) {
    // The floor zones reach far past the room, under the platform too: without this the item
    // would keep its last cell there, far from the pointer, and be put down on it.
    if (_currentGridCube) {
        // Showing the grid afresh drops the outline of the cell it has left.
        HideGridForItem();
        ShowGridForItem(item.CurrentCanPlaceOptions(), item.CurrentGridSize());
    }
    // With no cell, Release sends the item to storage.
    _currentGridCube = nullptr;
    _flipTimer = 0.0f;
    _itemMoveHelper->transform().SetPosition(point);
    // Let go here, it goes back to storage: that is no fault, so it is not drawn as one.
    _availableForPlacement = false;
    item.UpdateLayers(true);
    // The ordinary UpdateTarget would clamp the item back inside the room.
    item.UpdateTargetOutsideRoom(point);
}

// One frame of a drag: storage platform first, then the grid, then the floor zones. It updates the
// cell, moves the item, tests the fit and finally picks the layer, each step using the one before.
void ItemsMovementManager::Drag(Vector2 touchPosition) {
    ItemMovement* item = _itemMovement.Get();
    if (item == nullptr) return;
    if (const std::optional<Vector3> onStorage = PointOnStorage(touchPosition)) {
        HoldOverStorage(*item, *onStorage);
        return;
    }

    std::optional<RaycastHit> gridHit;
    // The probes run only if the direct ray misses, and both write to the same hit.
    const bool onGrid =
        CheckGridUnderTouch(touchPosition, gridHit) || CheckGridFromTouch(touchPosition, gridHit);
    bool snapped = false;
    if (onGrid) {
        std::optional<RaycastHit> floorHit;
        // Runs before the side test because it may flip the item, and the test must use the
        // surface after the flip.
        if (CheckFloorUnderTouch(touchPosition, floorHit)) OnFloorTouch(*floorHit);
        const GridCubeSide* side = gridHit->gameObject->GetComponent<GridCubeSide>();
        if (side != nullptr &&
            side->GridSide() == GetGridTypeForItem(item->CurrentCanPlaceOptions())) {
            // Any cell on the right surface becomes current, fitting or not; the fit is tested
            // further down.
            _currentGridCube = side->GridCube();
            _itemMoveHelper->transform().SetPosition(gridHit->point);
            snapped = true;
        }
    }
    if (!snapped) {
        std::optional<RaycastHit> floorHit;
        if (CheckFloorUnderTouch(touchPosition, floorHit)) {
            OnFloorTouch(*floorHit);
            // Only the helper follows the pointer here. A current cell is kept, and the item stays
            // drawn on it.
            _itemMoveHelper->transform().SetPosition(floorHit->point);
        } else if (!onGrid) {
            // Over neither grid nor floor zone the cell is forgotten, so letting go there returns
            // the item to storage.
            _currentGridCube = nullptr;
            _flipTimer = 0.0f;
        }
        // On a cell of the other wall with no floor zone behind it, the pointer is still over
        // the room: the item keeps the cell it is drawn on, so letting go puts it there.
    }

    // The helper's position is the target only while there is no current cell.
    Vector3 target = _itemMoveHelper->transform().Position();
    if (GridCube* cube = _currentGridCube.Get()) {
        target =
            Grid().GetItemPositionOnGrid(item->CurrentCanPlaceOptions(), item->CurrentGridSize(),
                                         cube->Indexes(), cube->Indexes());
    }
    item->UpdateTarget(target);
    if (GridCube* cube = _currentGridCube.Get()) {
        // Comes after any flip of this frame, so footprint, surface and holes match the
        // orientation being drawn.
        SetItemOnGrid(item->CurrentCanPlaceOptions(), item->CurrentGridSize(), *cube);
    } else {
        _availableForPlacement = false;
    }
    // This frame's fit, not the last one's: what is drawn as placeable is what a release places.
    item->UpdateLayers(_availableForPlacement);
}

// Turns the held item once the pointer has stayed long enough over a floor zone belonging to the
// other orientation. Wall items are judged by their surface, floor items by PositionNearRightWall
// together with the current flip.
void ItemsMovementManager::OnFloorTouch(const RaycastHit& hit) {
    ItemMovement& item = *_itemMovement;
    const CanPlaceOptions surface = item.CurrentCanPlaceOptions();
    const bool nearRightWall = item.ItemData()->PositionNearRightWall();
    const bool flipped = item.Flipped();
    const bool onFloor = HasFlag(surface, CanPlaceOptions::Floor);
    bool wrongZone = false;
    if (hit.gameObject->CompareTag("LeftWall")) {
        // A floor item with PositionNearRightWall true is wrong here while unflipped (true !=
        // false) and right once flipped (true != true). The right-wall zone below is the mirror
        // image.
        wrongZone =
            HasFlag(surface, CanPlaceOptions::RightWall) || (onFloor && nearRightWall != flipped);
    }
    if (!wrongZone && hit.gameObject->CompareTag("RightWall")) {
        wrongZone =
            HasFlag(surface, CanPlaceOptions::LeftWall) || (onFloor && nearRightWall == flipped);
    }
    if (!wrongZone) {
        // Any moment over a matching zone restarts the wait, so passing briefly over the other
        // side turns nothing.
        _flipTimer = 0.0f;
        return;
    }
    // Tested before adding the frame's time: with a limit of 0.5 s and frames of 0.25 s, two
    // frames fill the timer and the third flips.
    if (_flipTimer < GetTimeForFlip(surface)) {
        _flipTimer += App().GetTime().DeltaTime();
        return;
    }
    FlipHeldItem();
    // A further turn needs the full wait again.
    _flipTimer = 0.0f;
}

void ItemsMovementManager::FlipHeldItem() {
    ItemMovement& item = *_itemMovement;
    // Flipped first, so the grid below is shown for the new surface and footprint.
    item.FlipItem();
    // HideGridForItem clears the current cell, so it is saved here and restored afterwards.
    const engine::Ref<GridCube> kept = _currentGridCube;
    HideGridForItem();
    _currentGridCube = kept;
    ShowGridForItem(item.CurrentCanPlaceOptions(), item.CurrentGridSize());
    if (GridCube* cube = _currentGridCube.Get()) {
        // The old answer was for the other footprint, so the fit is tested again.
        SetItemOnGrid(item.CurrentCanPlaceOptions(), item.CurrentGridSize(), *cube);
    }
}

// Lets go of the held item in one of three ways: placed on the current cell, put back where it
// stood, or returned to storage. `by` only chooses which placement counter goes up.
void ItemsMovementManager::Release(By by) {
    ItemMovement* item = _itemMovement.Get();
    if (item == nullptr) return;
    GridCube* cube = _currentGridCube.Get();
    // Without a cell even an item that was placed before goes to storage. With a cell that does
    // not fit, only one that was never placed does.
    if (cube == nullptr || (!_availableForPlacement && !item->Placed())) {
        ReturnToStorage(*item);
        return;
    }
    if (!_availableForPlacement) {
        PutBack(*item);
        return;
    }
    GridManager& grid = Grid();
    const int id = item->Id();
    const engine::Vector3Int indexes = cube->Indexes();
    const Vector3 position = grid.GetItemPositionOnGrid(item->CurrentCanPlaceOptions(),
                                                        item->CurrentGridSize(), indexes, indexes);
    grid.SetObjectFilling(id, item->CurrentCanPlaceOptions(), item->CurrentGridSize(), indexes,
                          item->Holes(), indexes, item->Covering());
    // Passing false records this cube and orientation as the place to return to later.
    item->Place(position, indexes, false);
    int& count = by == By::Drag  ? _placements.drag
                 : by == By::Tap ? _placements.tap
                                 : _placements.key;
    ++count;
    // Raised after Place, so listeners find the item already marked as placed.
    App().Events().Execute(ItemEvents::ItemPlacedEvent, id);
    _itemMovement = nullptr;
    _selected = false;
    HideGridForItem();
}

void ItemsMovementManager::PutBack(ItemMovement& item) {
    // Back to where it stood before it was picked up, turned as it was then.
    GridManager& grid = Grid();
    // The turn has to come first: the surface, footprint and holes read below all depend on it.
    if (item.Flipped() != item.PlacedFlipped()) item.FlipItem();
    const engine::Vector3Int placed = item.PlacedGridCubeIndexes();
    const Vector3 position = grid.GetItemPositionOnGrid(item.CurrentCanPlaceOptions(),
                                                        item.CurrentGridSize(), placed, placed);
    grid.SetObjectFilling(item.Id(), item.CurrentCanPlaceOptions(), item.CurrentGridSize(), placed,
                          item.Holes(), placed, item.Covering());
    // Callers come here only with the placed flag set, so listeners see a placed item although
    // Place runs afterwards.
    App().Events().Execute(ItemEvents::ItemPlacedEvent, item.Id());
    // Passing true leaves the recorded cube and orientation as they are.
    item.Place(position, placed, true);
    _itemMovement = nullptr;
    _selected = false;
    HideGridForItem();
}

void ItemsMovementManager::ReturnToStorage(ItemMovement& item) {
    // Raised before the flag is cleared, so listeners can still tell whether the item stood in the
    // room. They must not destroy the item at once, as it is used on the next line.
    App().Events().Execute(ItemEvents::ItemReturnedToStorage, item.Id(), &item);
    item.SetPlaced(false);
    _itemMovement = nullptr;
    _selected = false;
    HideGridForItem();
}

void ItemsMovementManager::SetItemOnGrid(CanPlaceOptions canPlaceOptions,
                                         engine::Vector3Int itemSize, GridCube& selectedGridCube) {
    // Required as an output argument; only the returned fit is kept.
    engine::Vector3Int adjustedIndexes{0};
    _availableForPlacement = Grid().ShowItemBoundsOnGrid(
        canPlaceOptions, itemSize, selectedGridCube.Indexes(), _itemMovement->Holes(),
        adjustedIndexes, selectedGridCube.Indexes(), _itemMovement->Covering());
}

// Floor items have a waiting time of their own, and the comfort settings have the last word on
// either. Read on each call, so a changed setting applies during a drag.
float ItemsMovementManager::GetTimeForFlip(CanPlaceOptions canPlaceOptions) const noexcept {
    return ComfortSettings::Current().TurnSeconds(
        HasFlag(canPlaceOptions, CanPlaceOptions::Floor) ? _timeForFlipFloorItems : _timeForFlip);
}

GridSide ItemsMovementManager::GetGridTypeForItem(CanPlaceOptions canPlaceOptions) noexcept {
    // Compares the whole value, not single flags, so Floor and LeftWall together (2 + 4 = 6) reach
    // the default and count as Floor.
    switch (canPlaceOptions) {
        case CanPlaceOptions::LeftWall:
            return GridSide::LeftWall;
        case CanPlaceOptions::RightWall:
            return GridSide::RightWall;
        default:
            return GridSide::Floor;
    }
}

void ItemsMovementManager::ShowGridForItem(CanPlaceOptions canPlaceOptions,
                                           engine::Vector3Int itemSize) {
    // Only ever shown for the held item.
    const ItemMovement* held = _itemMovement.Get();
    Grid().ShowGrid(canPlaceOptions, itemSize, held != nullptr && held->Covering());
}

void ItemsMovementManager::HideGridForItem() {
    // Hides every surface, since a flip may have changed the one the grid was shown for.
    Grid().HideGrid(CanPlaceOptions::All);
    // Callers that still need the cell must save it beforehand, as FlipHeldItem does.
    _currentGridCube = nullptr;
}

}  // namespace game
