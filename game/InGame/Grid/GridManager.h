#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/Base/SingletonBehaviour.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridModel.h"
#include "game/InGame/Items/CanPlaceOptions.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Rooms/InitialObject.h"
#include "game/InGame/Rooms/RoomData.h"

namespace game {

// The cube grid of the current room: builds the cubes at the room corner, records which cubes
// each item and fixed room object fills, decides where a dragged item is anchored, where it
// stands and whether it fits, and highlights the cells while an item is held.
//
// Indexes (i, j, k) count from the left wall along world -x, from the floor along +y and from
// the right wall along +z; cube (0, 0, 0) sits in the back corner at the room corner. An item
// anchored at (ax, ay, az) with size (sx, sy, sz) covers ax - sx < i <= ax, ay <= j < ay + sy,
// az - sz < k <= az inside the room, minus its holes (offsets from the anchor). Items have ids
// 0 and up; the room's fixed objects get -1, -2, ... in list order.
//
// Callers pass the raw cube under the finger as both `selectedIndexes` and
// `lastSelectedIndexes`; every operation that needs an anchor runs AdjustGridPosition itself, so
// a stored raw cube reproduces the same anchor, position and cubes later in the level.
//
// Floor coverings (`covering` true: rugs, mats) fill a layer of their own under the items
// (GridLayers): a floor item may stand over a covering, placed before or after it, and two
// coverings never overlap; wall items and fixed objects fill both layers. Operations without
// `covering` treat the item as no covering.
class GridManager final : public SingletonBehaviour<GridManager> {
public:
    using CubeList = std::vector<GridCube*>;

    // What the scene sets: the cube template and the room used when a level names none.
    void Configure(engine::Template gridCubePrefab,
                   std::shared_ptr<const RoomData> defaultRoomData);

    // Builds the grid of the level's room (the default room when it names none): fresh empty
    // occupancy, the cubes, then the room's fixed objects. The room corner is the world position
    // of the scene's active RoomDesignHandler, which must already stand in place; without one
    // nothing is built (logged).
    void Initialize(const LevelData& levelData);
    // The same with the room's root component given; only its position is read.
    void Initialize(const LevelData& levelData, const engine::Component& roomDesignHandler);
    // Destroys the cubes of an earlier build (or makes the "Grid" parent on the first build) and
    // creates one cube per cell of the room, all faces hidden.
    void InitializeCubes(const RoomData& roomData);
    // Records the room's fixed objects under ids -1, -2, ...; those with volume also become
    // geometry. Indexes outside the room are skipped with a warning.
    void InitializeDefaultItems(const std::vector<InitialObject>& invisibleObjects);
    // Empties occupancy and geometry, destroys the cubes and forgets the room; the "Grid" parent
    // stays for the next level. Does not depend on the room passed.
    void Deinitialize(const std::shared_ptr<const RoomData>& roomData);

    // The world position of the room's root component; the origin when there is no room.
    [[nodiscard]] engine::Vector3 GetRoomCornerPosition() const;
    // The room of the current level; null before Initialize and after Deinitialize.
    [[nodiscard]] const std::shared_ptr<const RoomData>& CurrentRoomData() const noexcept {
        return _currentRoomData;
    }

    // selected - itemSize < current <= selected: footprints run from the anchor towards lower
    // indexes along i and k.
    [[nodiscard]] static bool WithinBounds(int selected, int itemSize, int current) noexcept {
        return selected - itemSize < current && current <= selected;
    }
    // selected <= current < selected + itemSize: footprints run upwards along j.
    [[nodiscard]] static bool WithinBoundsY(int selected, int itemSize, int current) noexcept {
        return selected <= current && current < selected + itemSize;
    }

    // Records the cubes the item covers when anchored for `selectedIndexes` (holes taken relative
    // to the anchor), in the item's layers. Ignored when the id already has an entry; an empty
    // footprint records nothing. Makes no fit test: the caller has made it, or restores an
    // earlier placement.
    void SetObjectFilling(int itemId, CanPlaceOptions canPlaceOptions, engine::Vector3Int itemSize,
                          engine::Vector3Int selectedIndexes,
                          const std::vector<engine::Vector3Int>& itemHoles,
                          engine::Vector3Int lastSelectedIndexes, bool covering = false);
    // Frees the cubes of the id; nothing when it has no entry.
    void RemoveObjectFilling(int itemId);
    // The layers the id's entry fills; None without an entry.
    [[nodiscard]] GridLayers FillingLayers(int itemId) const;

    // The cube is filled in the items' layer: by an item that is no covering or a fixed object.
    [[nodiscard]] bool GridCubeNotEmpty(const GridCube& gridCube) const;
    // The cube is filled and belongs to a fixed object with volume.
    [[nodiscard]] bool GridCubeNotEmptyAndGeometry(const GridCube& gridCube) const;
    // The neighbour on the side of `place` (one lower along i for LeftWall, along j for Floor,
    // along k for RightWall) is geometry; a neighbour outside the room never is.
    [[nodiscard]] bool GridCubeBeforeIsNotEmptyAndGeometry(const GridCube& gridCube,
                                                           CanPlaceOptions place) const;
    // `currentIndex` is a hole of an item anchored at `selectedIndexes`; the options do not
    // change the answer.
    [[nodiscard]] bool IsItemHole(engine::Vector3Int currentIndex, CanPlaceOptions canPlaceOptions,
                                  engine::Vector3Int selectedIndexes,
                                  const std::vector<engine::Vector3Int>& itemHoles) const;

    // The anchor used for a touched cube: clamped so the footprint stays inside the room on the
    // item's surfaces, then pushed off geometry in at most ten passes. It may still overlap
    // geometry, in which case the fit test fails.
    [[nodiscard]] engine::Vector3Int AdjustGridPosition(
        CanPlaceOptions canPlaceOptions, engine::Vector3Int selectedIndexes,
        engine::Vector3Int itemSize, engine::Vector3Int lastSelectedIndexes) const;
    // The world position of the item's pivot: the middle of the footprint's x and z extent, at
    // the height of the bottom face of the anchor layer.
    [[nodiscard]] engine::Vector3 GetItemPositionOnGrid(
        CanPlaceOptions canPlaceOptions, engine::Vector3Int itemSize,
        engine::Vector3Int selectedIndexes, engine::Vector3Int lastSelectedIndexes) const;

    // Holds a freely moving item inside the room: never through the left wall, the right wall
    // or the floor; the front bounds (and the top of the walls) only with withinFrontWalls.
    // `value` is the wanted position with the item's bottom as its y; every component of
    // `newTarget` is replaced.
    [[nodiscard]] engine::Vector3 ClampWithinLevelBounds(engine::Vector3 newTarget,
                                                         engine::Vector3 value,
                                                         engine::Vector3 halfSize,
                                                         bool withinFrontWalls) const;
    [[nodiscard]] engine::Vector3 SetNewTargetX(engine::Vector3 newTarget, float value,
                                                float halfWidth, bool withinFrontWalls) const;
    [[nodiscard]] engine::Vector3 SetNewTargetY(engine::Vector3 newTarget, float value,
                                                float halfHeight, bool withinFrontWalls) const;
    [[nodiscard]] engine::Vector3 SetNewTargetZ(engine::Vector3 newTarget, float value,
                                                float halfLength, bool withinFrontWalls) const;

    // Shows the cells for an item with these surfaces and size: its own surfaces whole, the
    // other surfaces in a strip as wide as the item reaches out of its surface; on the room's
    // surfaces and on the tops and fronts of geometry only.
    // Faces of cubes taken in the item's layers are marked not empty.
    void ShowGrid(CanPlaceOptions canPlaceOptions, engine::Vector3Int itemSize,
                  bool covering = false);
    // Clears the hover state of every cube ("_CanPlace" 1, calm, everywhere) and fades out every
    // shown face of the given sides.
    void HideGrid(CanPlaceOptions canPlaceOptions);
    // Hovers the footprint of the anchor for `selectedIndexes`, colours it by the fit test and
    // returns the result; `adjustedIndexes` receives the anchor. The item fits when its
    // footprint holds a cube and every footprint cube is free in the item's layers and either
    // shown on one of the item's surfaces or off its contact layers; an empty footprint does not
    // fit.
    bool ShowItemBoundsOnGrid(CanPlaceOptions canPlaceOptions, engine::Vector3Int itemSize,
                              engine::Vector3Int selectedIndexes,
                              const std::vector<engine::Vector3Int>& itemHoles,
                              engine::Vector3Int& adjustedIndexes,
                              engine::Vector3Int lastSelectedIndexes, bool covering = false);

    // The cube at these indexes, or null outside the room or when there is no grid.
    [[nodiscard]] GridCube* GetGridCube(engine::Vector3Int indexes) const;
    // Occupancy: occupant id -> the cubes it fills.
    [[nodiscard]] const std::map<int, std::shared_ptr<CubeList>>& ItemsOnGrid() const noexcept {
        return _itemsOnGrid;
    }
    // The cube lists of the fixed objects with volume, the same list objects as in ItemsOnGrid.
    [[nodiscard]] const std::vector<std::shared_ptr<CubeList>>& CurrentGeometry() const noexcept {
        return _currentGeometry;
    }
    // The parent of all cubes, made by the first build; null before it.
    [[nodiscard]] engine::GameObject* GridCubesParent() const noexcept {
        return _gridCubesParent.Get();
    }

private:
    [[nodiscard]] engine::Vector3 CubeCenter(engine::Vector3Int indexes) const;
    // The fit test's condition for one footprint cube of an anchor.
    [[nodiscard]] bool CubeFits(const GridCube& gridCube, CanPlaceOptions canPlaceOptions,
                                engine::Vector3Int anchor, GridLayers layers) const;
    // The cube belongs to the grid standing now and is taken in one of these layers.
    [[nodiscard]] bool CubeTaken(const GridCube& gridCube, GridLayers layers) const;
    // Counts the cubes in the model's occupancy of these layers, or in its geometry.
    void CountFilling(const CubeList& cubes, GridLayers layers, int change);
    void CountGeometry(const CubeList& cubes, int change);
    // The flat index of each cube of the grid standing now; lists may outlive their cubes.
    template <class Visit>
    void ForEachStandingCube(const CubeList& cubes, Visit visit) const;
    // The cube may carry hover values other than "not hovered, may place".
    void MarkUnsettled(int flatIndex);

    engine::Template _gridCubePrefab;
    std::shared_ptr<const RoomData> _defaultRoomData;
    // [i, j, k] at (i * RoomSize.y + j) * RoomSize.z + k, the order every scan visits them in.
    std::vector<engine::Ref<GridCube>> _gridCubes;
    std::map<int, std::shared_ptr<CubeList>> _itemsOnGrid;
    // The layers each entry of _itemsOnGrid fills.
    std::map<int, GridLayers> _fillingLayers;
    std::vector<std::shared_ptr<CubeList>> _currentGeometry;
    engine::Ref<engine::GameObject> _gridCubesParent;
    std::shared_ptr<const RoomData> _currentRoomData;
    engine::Ref<const engine::Component> _roomDesignHandler;

    // Per cube (same layout as _gridCubes): how many occupancy lists and how many geometry lists
    // hold it, so the occupancy questions do not walk every list on each drag frame. The model
    // is rebuilt with every grid and is always of _gridSize.
    engine::Vector3Int _gridSize{0, 0, 0};
    GridModel _model;
    // The cubes a drag frame has to put back to "not hovered, may place"; every other cube is
    // already there, so resetting it would change nothing.
    std::vector<int> _unsettledCubes;
    std::vector<std::uint8_t> _unsettled;
};

}  // namespace game
