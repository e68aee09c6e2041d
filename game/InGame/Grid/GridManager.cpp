/*
 * Builds one cube per room cell, records which cells items and fixed objects fill, and answers
 * where a held item may stand while it is dragged. After Configure, Initialize creates the cubes
 * and fills the cells of the room's fixed objects; SetObjectFilling and RemoveObjectFilling then
 * keep the counts in _model in step with the items. A drag needs ShowGrid before
 * ShowItemBoundsOnGrid, because the fit test reads which faces are shown, and HideGrid when it
 * ends. _gridCubes, _unsettled and _model share one flat index per cell. Cell (0, 0, 0) lies at
 * the room corner, with i running towards lower x, j upwards and k towards higher z.
 */
#include "game/InGame/Grid/GridManager.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/base/Log.h"
#include "game/InGame/Grid/CubeToHover.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"

namespace game {

namespace {

// Every cube sits this far off the floor and the two walls, so the grid's faces lie just in
// front of the room's own surfaces.
constexpr float kSurfaceOffset = 0.001f;

bool HasFloor(CanPlaceOptions options) {
    return HasFlag(options, CanPlaceOptions::Floor);
}
bool HasLeftWall(CanPlaceOptions options) {
    return HasFlag(options, CanPlaceOptions::LeftWall);
}
bool HasRightWall(CanPlaceOptions options) {
    return HasFlag(options, CanPlaceOptions::RightWall);
}

std::string ToString(engine::Vector3Int v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

}  // namespace

// Only stores its arguments, so it must run before Initialize: without a template the grid comes
// out empty, and without a default room a level that names no room is refused.
void GridManager::Configure(engine::Template gridCubePrefab,
                            std::shared_ptr<const RoomData> defaultRoomData) {
    _gridCubePrefab = std::move(gridCubePrefab);
    _defaultRoomData = std::move(defaultRoomData);
}

// Looks up the room standing in the scene and hands it to the overload below. When there is none
// it returns before touching any state, so an earlier grid stays as it was.
void GridManager::Initialize(const LevelData& levelData) {
    const auto* roomDesignHandler = App().GetScene().FindObjectOfType<RoomDesignHandler>();
    if (roomDesignHandler == nullptr) {
        engine::Log::Error("GridManager: no room stands in the scene; the grid is not built");
        return;
    }
    Initialize(levelData, *roomDesignHandler);
}

void GridManager::Initialize(const LevelData& levelData,
                             const engine::Component& roomDesignHandler) {
    // The level's own room wins over the default one. Both checks come before the resets below, so
    // a refused call leaves the current grid and its records alone.
    std::shared_ptr<const RoomData> room =
        levelData.RoomData() ? levelData.RoomData() : _defaultRoomData;
    if (!room) {
        engine::Log::Error("GridManager: the level names no room and there is no default room");
        return;
    }

    // The old fillings are dropped without counting them down, because InitializeCubes replaces
    // the whole model and its counts with it.
    _itemsOnGrid = {};
    _fillingLayers = {};
    _currentGeometry = {};
    _currentRoomData = room;
    // The room data and the handler must be set before the cubes are built: CubeCenter takes the
    // cell size from one and the corner position from the other.
    _roomDesignHandler = &roomDesignHandler;

    // Cubes come first, since the fixed objects are recorded as pointers to the cubes of their
    // cells.
    InitializeCubes(*room);
    InitializeDefaultItems(room->InitialInvisibleObjects());
}

void GridManager::InitializeCubes(const RoomData& roomData) {
    engine::Scene& scene = App().GetScene();
    // After Deinitialize the array still holds cubes that were already destroyed, hence the check
    // before destroying.
    for (const engine::Ref<GridCube>& cube : _gridCubes) {
        if (cube && !cube->gameObject().IsDestroyed()) scene.Destroy(cube->gameObject());
    }
    // The parent object is made once and reused by later builds.
    if (!_gridCubesParent) _gridCubesParent = &scene.CreateGameObject("Grid");

    const engine::Vector3Int size = roomData.RoomSize();
    const bool buildable = size.x > 0 && size.y > 0 && size.z > 0;
    if (buildable && !_gridCubePrefab) engine::Log::Error("GridManager: no grid cube template");
    // A size with a zero or negative component, or a missing template, gives a grid of 0 x 0 x 0:
    // the arrays below become empty and the loops do not run.
    _gridSize = buildable && _gridCubePrefab ? size : engine::Vector3Int{0, 0, 0};
    _model = GridModel(_gridSize);
    const int count = _gridSize.x * _gridSize.y * _gridSize.z;
    // Slots start as null and stay null where the template yields no GridCube, which is why code
    // that reads a cube from this array checks for null.
    _gridCubes.assign(static_cast<std::size_t>(count), nullptr);
    // The new cubes carry the shader's starting values; the first drag frame settles them all.
    _unsettled.assign(static_cast<std::size_t>(count), 1);
    _unsettledCubes.resize(static_cast<std::size_t>(count));
    // Lists the flat indexes 0 to count - 1, matching the flags just set to 1. The list and the
    // flags must name the same cubes.
    std::iota(_unsettledCubes.begin(), _unsettledCubes.end(), 0);

    const float c = roomData.CellSize();
    engine::Transform& parent = _gridCubesParent->transform();
    for (int i = 0; i < _gridSize.x; ++i) {
        for (int j = 0; j < _gridSize.y; ++j) {
            for (int k = 0; k < _gridSize.z; ++k) {
                engine::GameObject& object = scene.Instantiate(_gridCubePrefab, &parent);
                auto* cube = object.GetComponent<GridCube>();
                if (cube == nullptr) {
                    engine::Log::Error("GridManager: the grid cube template has no GridCube");
                    continue;
                }
                cube->Init(i, j, k, CubeCenter({i, j, k}), engine::Quaternion{1, 0, 0, 0}, c);
                // Stored under the model's flat index rather than in push order, so that
                // GetGridCube finds the cube whatever order the model numbers cells in.
                _gridCubes[static_cast<std::size_t>(_model.FlatIndex({i, j, k}))] = cube;
            }
        }
    }
}

// Records the room's fixed objects under the ids -1, -2, -3 and so on, in list order.
// SetObjectFilling ignores an id that is already recorded, so a placed item must not use one of
// these.
void GridManager::InitializeDefaultItems(const std::vector<InitialObject>& invisibleObjects) {
    int id = -1;
    for (const InitialObject& invisibleObject : invisibleObjects) {
        auto cubes = std::make_shared<CubeList>();
        for (const engine::Vector3Int& index : invisibleObject.GridIndexes) {
            // A cell outside the room is dropped on its own; the object keeps its remaining cells.
            if (!_model.InsideRoom(index)) {
                engine::Log::Warning("GridManager: fixed object " + std::to_string(id) +
                                     " names cell " + ToString(index) +
                                     " outside the room; skipped");
                continue;
            }
            cubes->push_back(GetGridCube(index));
        }
        if (_itemsOnGrid.contains(id)) {
            engine::Log::Warning("GridManager: fixed object " + std::to_string(id) +
                                 " is already recorded; skipped");
        } else {
            // An object with volume also counts as geometry, which lets ShowGrid put faces on its
            // surfaces. One without volume only blocks its cells.
            if (invisibleObject.HasVolume) {
                _currentGeometry.push_back(cubes);
                CountGeometry(*cubes, +1);
            }
            CountFilling(*cubes, GridLayers::Both, +1);
            // The list is moved into the map last, because the counting above still reads it.
            _itemsOnGrid.emplace(id, std::move(cubes));
            _fillingLayers.emplace(id, GridLayers::Both);
        }
        // Counts down for a skipped object too, so an id always tells the object's place in the
        // list: -3 is the third entry.
        --id;
    }
}

void GridManager::Deinitialize(const std::shared_ptr<const RoomData>& /*roomData*/) {
    _currentGeometry.clear();
    _itemsOnGrid.clear();
    _fillingLayers.clear();

    engine::Scene& scene = App().GetScene();
    for (const engine::Ref<GridCube>& cube : _gridCubes) {
        if (cube && !cube->gameObject().IsDestroyed()) scene.Destroy(cube->gameObject());
    }
    // The destroyed cubes stay readable until the end of the frame; an empty size keeps every
    // scan off them meanwhile. The array stays for the next build to pass over.
    _gridSize = {0, 0, 0};
    _model = GridModel();
    // HideGrid takes its loop bound from this array and not from _gridCubes, so clearing it keeps
    // HideGrid off the destroyed cubes.
    _unsettled.clear();
    _unsettledCubes.clear();

    // With no room set, ClampWithinLevelBounds returns positions unchanged and the corner falls
    // back to the origin.
    _currentRoomData = nullptr;
    _roomDesignHandler = nullptr;
}

engine::Vector3 GridManager::GetRoomCornerPosition() const {
    return _roomDesignHandler ? _roomDesignHandler->transform().Position() : engine::Vector3{0.0f};
}

// Records the cells an item takes and counts them in the model. The first record of an id wins, so
// moving an item needs RemoveObjectFilling before a new call. Nothing here tests whether the item
// fits; that answer comes from ShowItemBoundsOnGrid.
void GridManager::SetObjectFilling(int itemId, CanPlaceOptions canPlaceOptions,
                                   engine::Vector3Int itemSize, engine::Vector3Int selectedIndexes,
                                   const std::vector<engine::Vector3Int>& itemHoles,
                                   engine::Vector3Int lastSelectedIndexes, bool covering) {
    if (_itemsOnGrid.contains(itemId)) return;

    // The same adjustment as in ShowItemBoundsOnGrid, so that equal arguments fill the cells that
    // were highlighted.
    const engine::Vector3Int anchor =
        AdjustGridPosition(canPlaceOptions, selectedIndexes, itemSize, lastSelectedIndexes);
    auto cubes = std::make_shared<CubeList>();
    const GridModel::FootprintBox box = _model.GetFootprintBox(anchor, itemSize);
    for (int i = box.from.x; i <= box.to.x; ++i) {
        for (int j = box.from.y; j <= box.to.y; ++j) {
            for (int k = box.from.z; k <= box.to.z; ++k) {
                if (IsItemHole({i, j, k}, canPlaceOptions, anchor, itemHoles)) continue;
                cubes->push_back(GetGridCube({i, j, k}));
            }
        }
    }
    // An item left without cells is not recorded, so its id stays free for a later call.
    if (cubes->empty()) return;
    const GridLayers layers = LayersOf(canPlaceOptions, covering);
    CountFilling(*cubes, layers, +1);
    _itemsOnGrid.emplace(itemId, std::move(cubes));
    _fillingLayers.emplace(itemId, layers);
}

void GridManager::RemoveObjectFilling(int itemId) {
    const auto entry = _itemsOnGrid.find(itemId);
    if (entry == _itemsOnGrid.end()) return;
    // The count must go down on the same layers it went up on, so they are read before the entry
    // in _fillingLayers is erased.
    CountFilling(*entry->second, FillingLayers(itemId), -1);
    _itemsOnGrid.erase(entry);
    _fillingLayers.erase(itemId);
}

// An id that is not recorded gives None.
GridLayers GridManager::FillingLayers(int itemId) const {
    const auto entry = _fillingLayers.find(itemId);
    return entry == _fillingLayers.end() ? GridLayers::None : entry->second;
}

// Looks at the item layer only: a cube with nothing but a rug on it counts as empty here.
bool GridManager::GridCubeNotEmpty(const GridCube& gridCube) const {
    return CubeTaken(gridCube, GridLayers::Items);
}

// Comparing the pointer with the slot's cube matters after a rebuild: a cube of the earlier grid
// may have indexes that also exist in the new room, and it must not answer for the new cell.
bool GridManager::CubeTaken(const GridCube& gridCube, GridLayers layers) const {
    if (!_model.InsideRoom(gridCube.Indexes())) return false;
    const int index = _model.FlatIndex(gridCube.Indexes());
    return _gridCubes[static_cast<std::size_t>(index)] == &gridCube && _model.Taken(index, layers);
}

bool GridManager::GridCubeNotEmptyAndGeometry(const GridCube& gridCube) const {
    return GridCubeNotEmpty(gridCube) && _model.Geometry(gridCube.Indexes());
}

bool GridManager::GridCubeBeforeIsNotEmptyAndGeometry(const GridCube& gridCube,
                                                      CanPlaceOptions place) const {
    return _model.GeometryBefore(gridCube.Indexes(), place);
}

// Holes are offsets from the adjusted anchor, not room cells: with the anchor at (2, 0, 3), the
// hole (0, 1, 0) leaves cell (2, 1, 3) out. An empty list has no holes.
bool GridManager::IsItemHole(engine::Vector3Int currentIndex, CanPlaceOptions /*canPlaceOptions*/,
                             engine::Vector3Int selectedIndexes,
                             const std::vector<engine::Vector3Int>& itemHoles) const {
    return std::any_of(itemHoles.begin(), itemHoles.end(), [&](engine::Vector3Int hole) {
        return selectedIndexes + hole == currentIndex;
    });
}

engine::Vector3Int GridManager::AdjustGridPosition(CanPlaceOptions canPlaceOptions,
                                                   engine::Vector3Int selectedIndexes,
                                                   engine::Vector3Int itemSize,
                                                   engine::Vector3Int lastSelectedIndexes) const {
    return _model.AdjustGridPosition(canPlaceOptions, selectedIndexes, itemSize,
                                     lastSelectedIndexes);
}

// Finds the world point for the item's bottom centre, starting from the centre of a reference cell
// and shifting by half cells.
engine::Vector3 GridManager::GetItemPositionOnGrid(CanPlaceOptions canPlaceOptions,
                                                   engine::Vector3Int itemSize,
                                                   engine::Vector3Int selectedIndexes,
                                                   engine::Vector3Int lastSelectedIndexes) const {
    const engine::Vector3Int anchor =
        AdjustGridPosition(canPlaceOptions, selectedIndexes, itemSize, lastSelectedIndexes);
    // Integer division picks the reference cell: anchor x 3 gives cell 2 for a width of 2 or 3.
    // The inner max keeps the upper bound at 0 or more on an empty grid, since std::clamp needs
    // its low bound not to exceed its high one.
    const engine::Vector3Int reference{
        std::clamp(anchor.x - itemSize.x / 2, 0, std::max(0, _gridSize.x - 1)),
        std::clamp(anchor.y, 0, std::max(0, _gridSize.y - 1)),
        std::clamp(anchor.z - itemSize.z / 2, 0, std::max(0, _gridSize.z - 1))};
    const GridCube* cube = GetGridCube(reference);
    const engine::Vector3 center =
        cube != nullptr ? cube->transform().Position() : CubeCenter(reference);
    const float c = _currentRoomData ? _currentRoomData->CellSize() : 0.0f;
    // An even size has its middle on a cell border, half a cell further along the index. For width
    // 2 and anchor 3, the centre of cell 2 is 2.5 cells from the corner and the result 3. The
    // signs differ because x falls as i grows while z rises with k. Height always drops to the
    // underside of the cell.
    return {itemSize.x % 2 == 0 ? center.x - c / 2.0f : center.x, center.y - c / 2.0f,
            itemSize.z % 2 == 0 ? center.z + c / 2.0f : center.z};
}

engine::Vector3 GridManager::ClampWithinLevelBounds(engine::Vector3 newTarget,
                                                    engine::Vector3 value, engine::Vector3 halfSize,
                                                    bool withinFrontWalls) const {
    // Without a room there are no walls to hold the item in.
    if (!_currentRoomData) return value;
    // Each step replaces one component and passes the others on, so after the three calls nothing
    // of the incoming newTarget remains.
    newTarget = SetNewTargetX(newTarget, value.x, halfSize.x, withinFrontWalls);
    newTarget = SetNewTargetY(newTarget, value.y, halfSize.y, withinFrontWalls);
    return SetNewTargetZ(newTarget, value.z, halfSize.z, withinFrontWalls);
}

engine::Vector3 GridManager::SetNewTargetX(engine::Vector3 newTarget, float value, float halfWidth,
                                           bool withinFrontWalls) const {
    const float corner = GetRoomCornerPosition().x;
    // The room runs from the corner towards lower x, so the wall is the upper limit. With the
    // corner at 0, cells of 0.5, 10 cells and a half width of 1, x stays between -4 and -1. For an
    // item wider than the room the front limit wins, being applied last.
    float x = std::min(value, corner - halfWidth);
    if (withinFrontWalls && _currentRoomData) {
        const float front = corner - _currentRoomData->CellSize() *
                                         static_cast<float>(_currentRoomData->RoomSize().x);
        x = std::max(x, front + halfWidth);
    }
    return {x, newTarget.y, newTarget.z};
}

engine::Vector3 GridManager::SetNewTargetY(engine::Vector3 newTarget, float value, float halfHeight,
                                           bool withinFrontWalls) const {
    const float floor = GetRoomCornerPosition().y;
    // No half height is added at the floor, because y is the item's bottom.
    float y = std::max(value, floor);
    if (withinFrontWalls && _currentRoomData) {
        const float top = floor + _currentRoomData->CellSize() *
                                      static_cast<float>(_currentRoomData->RoomSize().y);
        // The position is the item's bottom, so its top is a whole height above it.
        y = std::min(y, top - 2.0f * halfHeight);
    }
    return {newTarget.x, y, newTarget.z};
}

engine::Vector3 GridManager::SetNewTargetZ(engine::Vector3 newTarget, float value, float halfLength,
                                           bool withinFrontWalls) const {
    const float corner = GetRoomCornerPosition().z;
    // The mirror of the x case: the room extends towards higher z, so the wall is the lower limit
    // and the open front the upper one.
    float z = std::max(value, corner + halfLength);
    if (withinFrontWalls && _currentRoomData) {
        const float front = corner + _currentRoomData->CellSize() *
                                         static_cast<float>(_currentRoomData->RoomSize().z);
        z = std::min(z, front - halfLength);
    }
    return {newTarget.x, newTarget.y, z};
}

// Shows the faces of the item's own surfaces over the whole grid, and those of the other surfaces
// only in a strip as deep as the item reaches from its surface. It only adds faces: one that is
// already shown keeps its look, so a change of item or surface needs HideGrid first.
void GridManager::ShowGrid(CanPlaceOptions canPlaceOptions, engine::Vector3Int itemSize,
                           bool covering) {
    const GridLayers layers = LayersOf(canPlaceOptions, covering);
    const bool floor = HasFloor(canPlaceOptions);
    const bool leftWall = HasLeftWall(canPlaceOptions);
    const bool rightWall = HasRightWall(canPlaceOptions);
    for (int i = 0; i < _gridSize.x; ++i) {
        for (int j = 0; j < _gridSize.y; ++j) {
            for (int k = 0; k < _gridSize.z; ++k) {
                GridCube* cube = GetGridCube({i, j, k});
                if (cube == nullptr) continue;
                // Solid furniture shows none of its own faces.
                if (GridCubeNotEmptyAndGeometry(*cube)) continue;
                // Tested on the layers the held item would fill, so a rug does not mark a cube as
                // taken for a chair.
                const bool notEmpty = CubeTaken(*cube, layers);

                // Strips next to the item's surface compare absolute indexes, also on geometry.
                const bool inHeightStrip = WithinBoundsY(0, itemSize.y, j);
                const bool inLeftWallStrip = WithinBoundsY(0, itemSize.x, i);
                const bool inRightWallStrip = WithinBoundsY(0, itemSize.z, k);

                const bool geoLeft =
                    GridCubeBeforeIsNotEmptyAndGeometry(*cube, CanPlaceOptions::LeftWall);
                // A face needs something to lie on: the room's wall at i == 0 or furniture just
                // before the cube. The furniture result is passed on so that the geometry collider
                // comes on only in the second case. Floor and right wall follow the same pattern
                // below.
                if ((i == 0 || geoLeft) &&
                    (leftWall || (floor && inHeightStrip) || (rightWall && inRightWallStrip))) {
                    cube->Show(CanPlaceOptions::LeftWall, notEmpty, geoLeft);
                }
                const bool geoFloor =
                    GridCubeBeforeIsNotEmptyAndGeometry(*cube, CanPlaceOptions::Floor);
                if ((j == 0 || geoFloor) &&
                    (floor || (leftWall && inLeftWallStrip) || (rightWall && inRightWallStrip))) {
                    cube->Show(CanPlaceOptions::Floor, notEmpty, geoFloor);
                }
                const bool geoRight =
                    GridCubeBeforeIsNotEmptyAndGeometry(*cube, CanPlaceOptions::RightWall);
                if ((k == 0 || geoRight) &&
                    (rightWall || (floor && inHeightStrip) || (leftWall && inLeftWallStrip))) {
                    cube->Show(CanPlaceOptions::RightWall, notEmpty, geoRight);
                }
            }
        }
    }
}

// Hides only the sides named. ShowGrid for a floor item also shows wall faces in its strip, so
// clearing those takes the wall flags too.
void GridManager::HideGrid(CanPlaceOptions canPlaceOptions) {
    const bool floor = HasFloor(canPlaceOptions);
    const bool leftWall = HasLeftWall(canPlaceOptions);
    const bool rightWall = HasRightWall(canPlaceOptions);
    for (int index = 0; index < static_cast<int>(_unsettled.size()); ++index) {
        GridCube* cube = _gridCubes[static_cast<std::size_t>(index)].Get();
        if (cube == nullptr) continue;
        // Must come before Hide: without force, the hover value is reset only on shown faces, and
        // Hide clears the shown flag at once.
        cube->SetHovered(false, false, false);
        // Queues the cube for a reset in the next ShowItemBoundsOnGrid.
        MarkUnsettled(index);
        if (leftWall && cube->GridEnabled(CanPlaceOptions::LeftWall)) {
            cube->Hide(CanPlaceOptions::LeftWall, false);
        }
        if (floor && cube->GridEnabled(CanPlaceOptions::Floor)) {
            cube->Hide(CanPlaceOptions::Floor, false);
        }
        if (rightWall && cube->GridEnabled(CanPlaceOptions::RightWall)) {
            cube->Hide(CanPlaceOptions::RightWall, false);
        }
    }
}

// Works in two passes, because the verdict is known only after the whole footprint is checked: the
// first tests and collects the cubes, the second colours them all with the one result. In between,
// cubes the footprint has left are reset.
bool GridManager::ShowItemBoundsOnGrid(CanPlaceOptions canPlaceOptions, engine::Vector3Int itemSize,
                                       engine::Vector3Int selectedIndexes,
                                       const std::vector<engine::Vector3Int>& itemHoles,
                                       engine::Vector3Int& adjustedIndexes,
                                       engine::Vector3Int lastSelectedIndexes, bool covering) {
    const engine::Vector3Int anchor =
        AdjustGridPosition(canPlaceOptions, selectedIndexes, itemSize, lastSelectedIndexes);
    const GridLayers layers = LayersOf(canPlaceOptions, covering);
    bool fits = true;
    std::vector<CubeToHover> cubesToHover;

    // Only the footprint box can hold footprint cubes; it is visited in the room's scan order.
    const GridModel::FootprintBox box = _model.GetFootprintBox(anchor, itemSize);
    for (int i = box.from.x; i <= box.to.x; ++i) {
        for (int j = box.from.y; j <= box.to.y; ++j) {
            for (int k = box.from.z; k <= box.to.z; ++k) {
                if (IsItemHole({i, j, k}, canPlaceOptions, anchor, itemHoles)) continue;
                GridCube* cube = GetGridCube({i, j, k});
                if (cube == nullptr) continue;
                // One failing cube settles the answer for the item, but the loop goes on
                // collecting so that the whole footprint shows the refusal.
                if (fits) fits = CubeFits(*cube, canPlaceOptions, anchor, layers);
                cubesToHover.push_back({cube, canPlaceOptions});
            }
        }
    }

    // Every cube off the footprint goes back to "not hovered, may place"; only those that were
    // moved away from that need the call.
    const auto inFootprint = [&](engine::Vector3Int indexes) {
        return WithinBounds(anchor.x, itemSize.x, indexes.x) &&
               WithinBoundsY(anchor.y, itemSize.y, indexes.y) &&
               WithinBounds(anchor.z, itemSize.z, indexes.z) &&
               !IsItemHole(indexes, canPlaceOptions, anchor, itemHoles);
    };
    // If the footprint moves from cells 4 and 5 to 5 and 6, cell 4 is reset here, 5 stays in the
    // list and 6 joins it below.
    for (const int index : _unsettledCubes) {
        GridCube* cube = _gridCubes[static_cast<std::size_t>(index)].Get();
        if (cube == nullptr || inFootprint(cube->Indexes())) continue;
        cube->SetHovered(false, true, false);
        _unsettled[static_cast<std::size_t>(index)] = 0;
    }
    // Erased after the loop, since removing entries while walking the list would break the
    // iteration.
    std::erase_if(_unsettledCubes,
                  [this](int index) { return _unsettled[static_cast<std::size_t>(index)] == 0; });

    // Hovered cubes are marked so that a later call resets them once the footprint has moved on.
    for (const CubeToHover& cubeToHover : cubesToHover) {
        cubeToHover.gridCube->SetHovered(true, fits, false);
        MarkUnsettled(_model.FlatIndex(cubeToHover.gridCube->Indexes()));
    }

    adjustedIndexes = anchor;
    // An item always takes a cube: one whose holes and the room's bounds leave none is refused.
    return fits && !cubesToHover.empty();
}

// Returns null outside the room and for a cell whose cube could not be made.
GridCube* GridManager::GetGridCube(engine::Vector3Int indexes) const {
    if (!_model.InsideRoom(indexes)) return nullptr;
    return _gridCubes[static_cast<std::size_t>(_model.FlatIndex(indexes))].Get();
}

// With the corner at the origin and cells of 0.5, the offset is 0.251, so cell (2, 0, 1) has its
// centre at (-1.251, 0.251, 0.751).
engine::Vector3 GridManager::CubeCenter(engine::Vector3Int indexes) const {
    const engine::Vector3 corner = GetRoomCornerPosition();
    const float c = _currentRoomData ? _currentRoomData->CellSize() : 0.0f;
    const float offset = c / 2.0f + kSurfaceOffset;
    return {corner.x - offset - c * static_cast<float>(indexes.x),
            corner.y + offset + c * static_cast<float>(indexes.y),
            corner.z + offset + c * static_cast<float>(indexes.z)};
}

// A free cube fits when it shows a face of the item's surface, or when it lies off the layer that
// touches that surface. For a floor item two cells high, the upper row needs no floor face, while
// a bottom cube without one hangs in the air and is refused.
bool GridManager::CubeFits(const GridCube& gridCube, CanPlaceOptions canPlaceOptions,
                           engine::Vector3Int anchor, GridLayers layers) const {
    if (CubeTaken(gridCube, layers)) return false;
    if (gridCube.GridEnabled(canPlaceOptions)) return true;
    const bool onContactLayer = (HasFloor(canPlaceOptions) && gridCube.J() == anchor.y) ||
                                (HasRightWall(canPlaceOptions) && gridCube.K() == anchor.z) ||
                                (HasLeftWall(canPlaceOptions) && gridCube.I() == anchor.x);
    return !onContactLayer;
}

// Visits the flat indexes of the listed cubes that still stand in the grid. Null entries and cubes
// of an earlier build are passed over, so an outdated list cannot change the counts of the current
// model.
template <class Visit>
void GridManager::ForEachStandingCube(const CubeList& cubes, Visit visit) const {
    for (const GridCube* cube : cubes) {
        if (cube == nullptr || !_model.InsideRoom(cube->Indexes())) continue;
        const int index = _model.FlatIndex(cube->Indexes());
        if (_gridCubes[static_cast<std::size_t>(index)] == cube) visit(index);
    }
}

void GridManager::CountFilling(const CubeList& cubes, GridLayers layers, int change) {
    ForEachStandingCube(cubes, [&](int index) { _model.ChangeFilling(index, layers, change); });
}

void GridManager::CountGeometry(const CubeList& cubes, int change) {
    ForEachStandingCube(cubes, [&](int index) { _model.ChangeGeometry(index, change); });
}

// The flag keeps a cube from entering the list twice, which makes repeated calls for the same cube
// harmless.
void GridManager::MarkUnsettled(int flatIndex) {
    auto& unsettled = _unsettled[static_cast<std::size_t>(flatIndex)];
    if (unsettled != 0) return;
    unsettled = 1;
    _unsettledCubes.push_back(flatIndex);
}

}  // namespace game
