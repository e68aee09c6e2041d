#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/InGame/Items/CanPlaceOptions.h"
#include "game/InGame/Items/ItemData.h"

namespace engine {
class Renderer;
}

namespace game {

class GridManager;
class LayersManager;

// The component on every piece of furniture of a level. It knows the item's id, footprint and
// orientation, glides the item towards the positions the touch controller or the storage
// platform ask for, turns it between the walls, and gives the pop, sound and vibration of picking
// it up and putting it down. Where an item may stand is decided by the grid; this only carries
// out the moves and remembers where the item was last put down.
//
// The object must also carry the collider that touch picking hits. Its renderers are gathered
// once in Awake, so a template must be complete before it is instantiated.
class ItemMovement : public engine::Component {
public:
    // Items wait on the storage platform at this share of their size in the room.
    static constexpr float kStorageScale = 0.8f;

    // The item's index in its level's item list.
    [[nodiscard]] int Id() const noexcept { return _id; }
    [[nodiscard]] const std::shared_ptr<const game::ItemData>& ItemData() const noexcept {
        return _itemData;
    }
    // A template may carry its own item description, which then wins over the one given to
    // Initialze. Set it before the template is instantiated.
    void SetItemData(std::shared_ptr<const game::ItemData> itemData) {
        _itemData = std::move(itemData);
    }
    // The surface the item belongs to now; a flip exchanges the two walls.
    [[nodiscard]] game::CanPlaceOptions CurrentCanPlaceOptions() const noexcept {
        return _currentCanPlace;
    }
    // Footprint in cells along x, y and z; a flip exchanges x and z.
    [[nodiscard]] engine::Vector3Int CurrentGridSize() const noexcept { return _currentGridSize; }
    [[nodiscard]] bool Flipped() const noexcept { return _flipped; }
    // The footprint in world units.
    [[nodiscard]] engine::Vector3 Size() const noexcept { return _size; }
    // Standing in the room on the grid.
    [[nodiscard]] bool Placed() const noexcept { return _placed; }
    void SetPlaced(bool placed) noexcept { _placed = placed; }
    // The cube the item was last put down on at a new place, and its orientation then.
    [[nodiscard]] engine::Vector3Int PlacedGridCubeIndexes() const noexcept {
        return _placedGridCubeIndexes;
    }
    [[nodiscard]] bool PlacedFlipped() const noexcept { return _placedFlipped; }
    // The cells of the footprint the item leaves free, in its current orientation.
    [[nodiscard]] const std::vector<engine::Vector3Int>& Holes() const;
    // A floor covering, which lies under the items on the grid (ItemData::Covering).
    [[nodiscard]] bool Covering() const noexcept { return _itemData && _itemData->Covering(); }

    // Prepares a freshly created item and puts it at `position` (world) at once. The name is
    // spelled this way throughout the game.
    void Initialze(int id, engine::Vector3 position, float cellSize,
                   std::shared_ptr<const game::ItemData> itemData);
    // Recomputes the world size from the current footprint.
    void InitializeSize(float cellSize);
    // Turns the item into its other orientation (0.3 s; in the next frame with reduced motion).
    void FlipItem();
    // Glides the item to a world position in 0.3 s, kept inside the room (a wall item also below
    // the walls' top and within their width); a new target while it glides starts a fresh 0.3 s
    // from where it is. With reduced motion it is there at once.
    void UpdateTarget(engine::Vector3 target);
    // Glides to a point outside the room, such as its storage slot, as UpdateTarget does but
    // without holding the item inside the room's walls.
    void UpdateTargetOutsideRoom(engine::Vector3 target);
    // Appearance of an item that enters the room without passing the storage platform.
    void ShowFirstTime();
    // The item has been picked up: it stands free in the scene and pops.
    void SelectForMoving();
    // The item has been put down at `itemPosition` on the grid; `cubeIndexes` is the cube under
    // the finger, `oldPlace` whether it goes back where it was taken from. It settles with a
    // squash, a thump and a short buzz.
    void Place(engine::Vector3 itemPosition, engine::Vector3Int cubeIndexes, bool oldPlace);
    // Clears the placed flag; nothing in the game calls it.
    void RemoveFromLevel() noexcept { _placed = false; }
    // Draws the item on the items layer when it may stand where it is, on the selected-items
    // layer otherwise.
    void UpdateLayers(bool availableForPlacement);
    // The item waits on the storage platform.
    void ShowOnStorage();
    // The item was sent back to storage by the player: a falling chime and a lighter buzz than
    // a placement's, so the two can be told apart without looking.
    void OnReturnedToStorage();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartPop();
    void StartSettle();
    void SetRenderersLayer(engine::LayerMask mask);

    // Found on first use: an item is made while a level plays, long after the scene is wired.
    engine::Ref<GridManager> _grid;
    engine::Ref<LayersManager> _layers;
    std::shared_ptr<const game::ItemData> _itemData;
    engine::Vector3 _targetPosition{0.0f};
    engine::Tween _currentTweener;
    int _id{0};
    game::CanPlaceOptions _currentCanPlace{game::CanPlaceOptions::None};
    engine::Vector3Int _currentGridSize{0, 0, 0};
    float _cellSize{0.0f};
    bool _flipped{false};
    engine::Vector3 _size{0.0f};
    bool _placed{false};
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    engine::Vector3Int _placedGridCubeIndexes{0, 0, 0};
    bool _placedFlipped{false};
    engine::Tween _scaleTween;
};

}  // namespace game
