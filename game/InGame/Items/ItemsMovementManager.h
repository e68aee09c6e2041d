#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "game/InGame/Grid/GridSide.h"
#include "game/InGame/Items/CanPlaceOptions.h"
#include "game/InGame/Storage/StoragePlatform.h"

namespace engine {
class Camera;
class GameObject;
struct Touch;
}  // namespace engine

namespace game {

class GridCube;
class GridManager;
class ItemMovement;
class LayersManager;
class LevelData;

// Turns the one finger into furniture placement while a level is decorated: a touch that begins
// on an item picks it up, the drag snaps it to the grid cube under the finger on its surface and
// turns it when the finger lingers in the other wall's floor zone, and the release puts it down,
// back where it stood, or back on the storage platform.
//
// A tap (a touch that ends without leaving kTapRadius) on an item selects it instead: it stays
// lifted with its cells shown until the next tap, which puts it down on the cell tapped as a
// drop there would, sends it back from the platform, selects another item or, anywhere else,
// deselects it. The keyboard and gamepad select, aim, turn and put down through the same calls.
class ItemsMovementManager final : public engine::Component {
public:
    // What the scene sets: the marker whose position keeps the last raw finger point, the room
    // grid items snap to, the scene's layer masks and the camera touches are seen through. Both
    // managers must outlive this.
    void Configure(engine::GameObject& itemMoveHelper, GridManager& grid,
                   const LayersManager& layers, engine::Camera& camera);
    // What it was configured with, for the helpers that work alongside it; using either before
    // Configure is a programming error.
    [[nodiscard]] GridManager& Grid() const;
    [[nodiscard]] const LayersManager& Layers() const;
    // Null before Configure and once the camera is gone.
    [[nodiscard]] engine::Camera* TouchCamera() const noexcept { return _camera.Get(); }
    // The platform items are put back on: over it, a held item follows the pointer and goes back
    // to storage when let go. Optional; it must outlive this.
    void SetStoragePlatform(const StoragePlatform* platform) noexcept { _storage = platform; }
    void SetTimeForFlip(float seconds) noexcept { _timeForFlip = seconds; }
    void SetTimeForFlipFloorItems(float seconds) noexcept { _timeForFlipFloorItems = seconds; }

    // Pixels a touch may travel and still be a tap.
    static constexpr float kTapRadius = 12.0f;

    // The held item, or null.
    [[nodiscard]] ItemMovement* HeldItem() const noexcept { return _itemMovement.Get(); }
    // The item held by a tap or a key, waiting for where to go; null while none is, or while
    // a finger drags it.
    [[nodiscard]] ItemMovement* SelectedItem() const noexcept {
        return _selected ? _itemMovement.Get() : nullptr;
    }
    // True while a level is being decorated.
    [[nodiscard]] bool Active() const noexcept { return _initialized; }

    // Lifts `item` as a press on it would and keeps it selected; a selected item is first put
    // back. Ignored while a finger drags an item.
    void Select(ItemMovement& item);
    // Snaps the selected item to `cube`, as a drag over that cell does.
    void AimAt(GridCube& cube);
    // Whether the held item may stand where it is aimed now: letting go places it there.
    [[nodiscard]] bool FitsWhereAimed() const noexcept { return _availableForPlacement; }
    // Puts the selected item down where it is aimed, as letting go of a drag there does; counted
    // as a placement by key.
    void PlaceSelected();

    // New places given to items in this level, by how they were given.
    struct PlacementCounts {
        int drag{0};
        int tap{0};
        int key{0};
    };
    [[nodiscard]] const PlacementCounts& Placements() const noexcept { return _placements; }
    // Turns the selected item to the other wall, as lingering in the other floor zone does.
    void TurnSelected();
    // Sends the selected item to storage.
    void ReturnSelected();
    // Lets go of the selected item: a placed one goes back where it stood, another to storage.
    void Deselect();
    [[nodiscard]] GridCube* CurrentGridCube() const noexcept { return _currentGridCube.Get(); }
    [[nodiscard]] float FlipTimer() const noexcept { return _flipTimer; }

    // The camera ray through the screen point. For a finger its origin moves towards the screen's
    // top so the item shows above the finger, further for wall items than for floor items; a
    // mouse pointer hides nothing, so its ray goes exactly through the pointer.
    [[nodiscard]] engine::Ray GetRayFromTouch(engine::Vector2 currentTouchPosition,
                                              CanPlaceOptions canPlaceOption) const;
    // How far GetRayFromTouch moves the origin of a ray of this direction.
    [[nodiscard]] static engine::Vector3 FingerRayLift(engine::Vector3 direction,
                                                       CanPlaceOptions canPlaceOption) noexcept;
    [[nodiscard]] bool CheckGridUnderTouch(engine::Vector2 touchPosition,
                                           std::optional<engine::RaycastHit>& hit) const;
    [[nodiscard]] bool CheckFloorUnderTouch(engine::Vector2 touchPosition,
                                            std::optional<engine::RaycastHit>& hit) const;
    // When the finger ray misses the cells: probes down (or towards the wall) from the floor
    // point under the finger, stepping diagonally while the item has a cube to lose.
    [[nodiscard]] bool CheckGridFromTouch(engine::Vector2 touchPosition,
                                          std::optional<engine::RaycastHit>& hit) const;
    // Where the pointer's ray meets the platform's top, when that is on the platform.
    [[nodiscard]] std::optional<engine::Vector3> PointOnStorage(
        engine::Vector2 touchPosition) const;
    [[nodiscard]] float GetTimeForFlip(CanPlaceOptions canPlaceOptions) const noexcept;
    [[nodiscard]] static GridSide GetGridTypeForItem(CanPlaceOptions canPlaceOptions) noexcept;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLevelLoaded(const LevelData* levelData, bool firstSet);
    void OnLevelCompleted();
    void OnItemInLevel(int id, ItemMovement* item);

    void TouchBegan(engine::Vector2 startPosition);
    void TouchEnded(const engine::Touch& touch);
    // The second tap of a selection: what lies under it decides.
    void TapWhileSelected(engine::Vector2 position);
    void PutBack(ItemMovement& item);
    void FlipHeldItem();
    void Drag(engine::Vector2 touchPosition);
    void HoldOverStorage(ItemMovement& item, engine::Vector3 point);
    enum class By { Drag, Tap, Key };
    void Release(By by = By::Drag);
    void ReturnToStorage(ItemMovement& item);
    void OnItemClick(ItemMovement& itemMovement);
    void OnFloorTouch(const engine::RaycastHit& hit);
    void SetItemOnGrid(CanPlaceOptions canPlaceOptions, engine::Vector3Int itemSize,
                       GridCube& selectedGridCube);
    void ShowGridForItem(CanPlaceOptions canPlaceOptions, engine::Vector3Int itemSize);
    void HideGridForItem();

    float _timeForFlip{1.0f};
    float _timeForFlipFloorItems{0.5f};
    engine::Ref<engine::GameObject> _itemMoveHelper;
    engine::Ref<GridManager> _grid;
    engine::Ref<const LayersManager> _layers;
    engine::Ref<const StoragePlatform> _storage;
    engine::Ref<ItemMovement> _itemMovement;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<GridCube> _currentGridCube;
    bool _initialized{false};
    float _flipTimer{0.0f};
    bool _availableForPlacement{false};
    bool _selected{false};
    PlacementCounts _placements;
    // The current touch has left the tap radius: it is a drag.
    bool _dragging{false};
    // The current touch began by picking an item up.
    bool _pickedThisTouch{false};
    engine::Subscriptions _subscriptions;
};

}  // namespace game
