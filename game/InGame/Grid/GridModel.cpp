/*
 * Answers placement questions about a room of integer cells from parallel per-cell counts for
 * items, coverings and geometry. ForRoom fills the counts from the fixed objects, and later
 * changes come through the Change methods in the header. A touched cell has to pass through
 * AdjustGridPosition first, because Footprint and Fits take a finished anchor and do not adjust
 * it. SurfaceShown repeats the own-surface part of FaceShown, so the two must change together or
 * the fit test stops matching the faces shown.
 */
#include "game/InGame/Grid/GridModel.h"

#include <algorithm>

namespace game {

namespace {

bool IsHole(engine::Vector3Int cell, engine::Vector3Int anchor,
            const std::vector<engine::Vector3Int>& holes) {
    return std::any_of(holes.begin(), holes.end(),
                       [&](engine::Vector3Int hole) { return anchor + hole == cell; });
}

}  // namespace

GridModel::GridModel(engine::Vector3Int roomSize) {
    // With a rejected size the room stays (0, 0, 0) and the counts stay empty, so InsideRoom is
    // false for every cell and footprints come out empty.
    if (roomSize.x <= 0 || roomSize.y <= 0 || roomSize.z <= 0) return;
    _roomSize = roomSize;
    const auto count = static_cast<std::size_t>(roomSize.x * roomSize.y * roomSize.z);
    _occupied.assign(count, 0);
    _covered.assign(count, 0);
    _geometry.assign(count, 0);
}

GridModel GridModel::ForRoom(engine::Vector3Int roomSize,
                             const std::vector<InitialObject>& fixedObjects) {
    GridModel model(roomSize);
    for (const InitialObject& object : fixedObjects) {
        for (const engine::Vector3Int& cell : object.GridIndexes) {
            // An outside cell would alias another one: in a room of (4, 3, 5), cell (0, 0, 5) has
            // flat index 5, which is cell (0, 1, 0).
            if (!model.InsideRoom(cell)) continue;
            model.ChangeFilling(model.FlatIndex(cell), GridLayers::Both, +1);
            if (object.HasVolume) model.ChangeGeometry(model.FlatIndex(cell), +1);
        }
    }
    return model;
}

bool GridModel::InsideRoom(engine::Vector3Int cell) const noexcept {
    return cell.x >= 0 && cell.x < _roomSize.x && cell.y >= 0 && cell.y < _roomSize.y &&
           cell.z >= 0 && cell.z < _roomSize.z;
}

engine::Vector3Int GridModel::CellAt(int flatIndex) const noexcept {
    // Undoes FlatIndex, so the room must have cells or this divides by zero. In a room of (4, 3,
    // 5), index 38 gives k = 3 and rest = 7, hence cell (2, 1, 3).
    const int k = flatIndex % _roomSize.z;
    const int rest = flatIndex / _roomSize.z;
    return {rest / _roomSize.y, rest % _roomSize.y, k};
}

bool GridModel::Occupied(engine::Vector3Int cell) const noexcept {
    // InsideRoom must come first, as it keeps the lookup within the array.
    return InsideRoom(cell) && _occupied[Index(FlatIndex(cell))] > 0;
}

bool GridModel::Geometry(engine::Vector3Int cell) const noexcept {
    return InsideRoom(cell) && _geometry[Index(FlatIndex(cell))] > 0;
}

bool GridModel::GeometryBefore(engine::Vector3Int cell, CanPlaceOptions place) const noexcept {
    // Pass a single surface: several flags together would step diagonally, and none would test the
    // cell itself.
    return Geometry({cell.x - (HasFlag(place, CanPlaceOptions::LeftWall) ? 1 : 0),
                     cell.y - (HasFlag(place, CanPlaceOptions::Floor) ? 1 : 0),
                     cell.z - (HasFlag(place, CanPlaceOptions::RightWall) ? 1 : 0)});
}

bool GridModel::FaceShown(engine::Vector3Int cell, GridSide side, CanPlaceOptions options,
                          engine::Vector3Int itemSize) const noexcept {
    // Solid furniture shows none of its own faces.
    if (Occupied(cell) && Geometry(cell)) return false;
    const bool floor = HasFlag(options, CanPlaceOptions::Floor);
    const bool leftWall = HasFlag(options, CanPlaceOptions::LeftWall);
    const bool rightWall = HasFlag(options, CanPlaceOptions::RightWall);
    // Strips next to the item's surface compare absolute indexes, also on geometry.
    const bool inHeightStrip = cell.y >= 0 && cell.y < itemSize.y;
    // A left wall item with size x 2 also shows the floor and right wall faces at x 0 and 1.
    const bool inLeftWallStrip = cell.x >= 0 && cell.x < itemSize.x;
    const bool inRightWallStrip = cell.z >= 0 && cell.z < itemSize.z;
    switch (side) {
        case GridSide::LeftWall:
            // A face needs the wall itself or geometry behind it, and is then shown whole for the
            // item's own surface or only within the strip for another one.
            return (cell.x == 0 || GeometryBefore(cell, CanPlaceOptions::LeftWall)) &&
                   (leftWall || (floor && inHeightStrip) || (rightWall && inRightWallStrip));
        case GridSide::Floor:
            return (cell.y == 0 || GeometryBefore(cell, CanPlaceOptions::Floor)) &&
                   (floor || (leftWall && inLeftWallStrip) || (rightWall && inRightWallStrip));
        case GridSide::RightWall:
            return (cell.z == 0 || GeometryBefore(cell, CanPlaceOptions::RightWall)) &&
                   (rightWall || (floor && inHeightStrip) || (leftWall && inLeftWallStrip));
    }
    return false;
}

bool GridModel::SurfaceShown(engine::Vector3Int cell, CanPlaceOptions options) const noexcept {
    if (Occupied(cell) && Geometry(cell)) return false;
    return (HasFlag(options, CanPlaceOptions::LeftWall) &&
            (cell.x == 0 || GeometryBefore(cell, CanPlaceOptions::LeftWall))) ||
           (HasFlag(options, CanPlaceOptions::Floor) &&
            (cell.y == 0 || GeometryBefore(cell, CanPlaceOptions::Floor))) ||
           (HasFlag(options, CanPlaceOptions::RightWall) &&
            (cell.z == 0 || GeometryBefore(cell, CanPlaceOptions::RightWall)));
}

engine::Vector3Int GridModel::AdjustGridPosition(CanPlaceOptions options,
                                                 engine::Vector3Int selected,
                                                 engine::Vector3Int itemSize,
                                                 engine::Vector3Int lastSelected) const {
    const engine::Vector3Int room = _roomSize;
    int x = selected.x;
    int y = selected.y;
    int z = selected.z;
    const bool floor = HasFlag(options, CanPlaceOptions::Floor);
    const bool leftWall = HasFlag(options, CanPlaceOptions::LeftWall);
    const bool rightWall = HasFlag(options, CanPlaceOptions::RightWall);
    // Footprints run down from the anchor along x and z, so size x 3 touched at x 1 would start at
    // -1 and is moved to 2. An item only for the left wall keeps its x, and GetFootprintBox cuts
    // off what sticks out.
    if ((floor || rightWall) && x - itemSize.x + 1 < 0) x = itemSize.x - 1;
    if ((floor || leftWall) && z - itemSize.z + 1 < 0) z = itemSize.z - 1;
    if ((rightWall || leftWall) && room.y - y - itemSize.y < 0) y = room.y - itemSize.y;

    // WARNING: the scan order (i down, j up, k down) and the axis order (x, then y, then z)
    // decide which way an item is pushed off geometry.
    constexpr int kPasses = 10;
    // A pass moves the anchor by at most one cell and then rescans, because the box has shifted.
    for (int pass = 0; pass < kPasses; ++pass) {
        bool moved = false;
        const int iLast = std::max(0, x - itemSize.x + 1);
        const int jEnd = std::min(y + itemSize.y, room.y);
        const int kLast = std::max(0, z - itemSize.z + 1);
        for (int i = x; i >= iLast && !moved; --i) {
            for (int j = y; j < jEnd && !moved; ++j) {
                for (int k = z; k >= kLast && !moved; --k) {
                    // Clamps can leave parts of the box outside an undersized room.
                    if (!Occupied({i, j, k}) || !Geometry({i, j, k})) continue;
                    // Only geometry at a lower index than the raw touched cell pushes along an
                    // axis. With size (2, 1, 1), both selections at (3, 0, 2) and geometry at (2,
                    // 0, 2), x becomes 4 if the room reaches that far. A blocked cell that cannot
                    // push along any axis is passed over and the scan goes on.
                    if (i < lastSelected.x && x < room.x - 1) {
                        ++x;
                        moved = true;
                    } else if (j < lastSelected.y && y < room.y - 1) {
                        ++y;
                        moved = true;
                    } else if (k < lastSelected.z && z < room.z - 1) {
                        ++z;
                        moved = true;
                    }
                }
            }
        }
        if (!moved) break;
    }
    return {x, y, z};
}

GridModel::FootprintBox GridModel::GetFootprintBox(engine::Vector3Int anchor,
                                                   engine::Vector3Int itemSize) const noexcept {
    // In a room of (5, 4, 5), anchor (1, 0, 4) with size (3, 2, 2) gives (0, 0, 3) to (1, 1, 4), 8
    // cells instead of 12.
    return {
        {std::max(0, anchor.x - itemSize.x + 1), std::max(0, anchor.y),
         std::max(0, anchor.z - itemSize.z + 1)},
        {std::min(anchor.x, _roomSize.x - 1), std::min(anchor.y + itemSize.y - 1, _roomSize.y - 1),
         std::min(anchor.z, _roomSize.z - 1)}};
}

std::vector<int> GridModel::Footprint(engine::Vector3Int anchor, engine::Vector3Int itemSize,
                                      const std::vector<engine::Vector3Int>& holes) const {
    std::vector<int> cells;
    const FootprintBox box = GetFootprintBox(anchor, itemSize);
    for (int i = box.from.x; i <= box.to.x; ++i) {
        for (int j = box.from.y; j <= box.to.y; ++j) {
            for (int k = box.from.z; k <= box.to.z; ++k) {
                if (!IsHole({i, j, k}, anchor, holes)) cells.push_back(FlatIndex({i, j, k}));
            }
        }
    }
    return cells;
}

bool GridModel::Fits(CanPlaceOptions options, engine::Vector3Int itemSize,
                     engine::Vector3Int anchor, const std::vector<engine::Vector3Int>& holes,
                     bool covering) const {
    const GridLayers layers = LayersOf(options, covering);
    const bool floor = HasFlag(options, CanPlaceOptions::Floor);
    const bool leftWall = HasFlag(options, CanPlaceOptions::LeftWall);
    const bool rightWall = HasFlag(options, CanPlaceOptions::RightWall);
    const std::vector<int> footprint = Footprint(anchor, itemSize, holes);
    // The loop below would accept an empty footprint, since it only looks for reasons to refuse.
    if (footprint.empty()) return false;
    for (const int index : footprint) {
        if (Taken(index, layers)) return false;
        const engine::Vector3Int cell = CellAt(index);
        // One shown surface is enough, even if the cell also lies on the contact layer of another
        // surface.
        if (SurfaceShown(cell, options)) continue;
        // For a floor item of height 2, the bottom cells need floor or geometry under them, while
        // the upper ones only have to be free.
        const bool onContactLayer = (floor && cell.y == anchor.y) ||
                                    (rightWall && cell.z == anchor.z) ||
                                    (leftWall && cell.x == anchor.x);
        if (onContactLayer) return false;
    }
    return true;
}

}  // namespace game
