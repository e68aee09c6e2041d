#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/InGame/Grid/GridLayers.h"
#include "game/InGame/Grid/GridSide.h"
#include "game/InGame/Items/CanPlaceOptions.h"
#include "game/InGame/Rooms/InitialObject.h"

namespace game {

// The placement rules of a room grid on plain integers: which cells are filled and which are
// solid geometry, where a touched cell anchors an item, which cells its footprint covers, which
// faces a held item sees, and whether it fits. GridManager and the level solver share it, so the
// solver decides exactly what a drag would; it holds no scene objects and copies cheaply.
//
// Cells are addressed (i, j, k) as on GridManager; flat indexes run k fastest, then j, then i,
// the order every scan of the room visits them in. Occupancy has two layers (GridLayers): the
// items' and the floor coverings' under them; the fixed objects fill both.
class GridModel {
public:
    // The part of an anchor's footprint box inside the room, corners included; empty when
    // `from` exceeds `to` along some axis.
    struct FootprintBox {
        engine::Vector3Int from;
        engine::Vector3Int to;
    };

    GridModel() = default;
    // An empty grid; a size with a zero component has no cells.
    explicit GridModel(engine::Vector3Int roomSize);
    // The grid of a room with its fixed objects recorded; cells outside the room are skipped.
    [[nodiscard]] static GridModel ForRoom(engine::Vector3Int roomSize,
                                           const std::vector<InitialObject>& fixedObjects);

    [[nodiscard]] engine::Vector3Int RoomSize() const noexcept { return _roomSize; }
    [[nodiscard]] int CellCount() const noexcept { return static_cast<int>(_occupied.size()); }
    [[nodiscard]] bool InsideRoom(engine::Vector3Int cell) const noexcept;
    // Only for cells inside the room.
    [[nodiscard]] int FlatIndex(engine::Vector3Int cell) const noexcept {
        return (cell.x * _roomSize.y + cell.y) * _roomSize.z + cell.z;
    }
    [[nodiscard]] engine::Vector3Int CellAt(int flatIndex) const noexcept;

    // Occupancy is counted per cell and layer, so overlapping occupants free a cell only when
    // the last of them leaves. Only for flat indexes inside the room. ChangeOccupied counts in
    // the items' layer.
    void ChangeOccupied(int flatIndex, int change) noexcept {
        _occupied[Index(flatIndex)] += change;
    }
    void ChangeFilling(int flatIndex, GridLayers layers, int change) noexcept {
        if (HasLayer(layers, GridLayers::Items)) _occupied[Index(flatIndex)] += change;
        if (HasLayer(layers, GridLayers::Coverings)) _covered[Index(flatIndex)] += change;
    }
    void ChangeGeometry(int flatIndex, int change) noexcept {
        _geometry[Index(flatIndex)] += change;
    }
    // Inside the room and filled by something in the items' layer.
    [[nodiscard]] bool Occupied(engine::Vector3Int cell) const noexcept;
    // Filled by something in one of these layers. Only for flat indexes inside the room.
    [[nodiscard]] bool Taken(int flatIndex, GridLayers layers) const noexcept {
        return (HasLayer(layers, GridLayers::Items) && _occupied[Index(flatIndex)] > 0) ||
               (HasLayer(layers, GridLayers::Coverings) && _covered[Index(flatIndex)] > 0);
    }
    // Inside the room and filled by a fixed object with volume.
    [[nodiscard]] bool Geometry(engine::Vector3Int cell) const noexcept;
    // The neighbour on the side of `place` (one lower along i for LeftWall, j for Floor, k for
    // RightWall) is geometry; outside the room it never is.
    [[nodiscard]] bool GeometryBefore(engine::Vector3Int cell,
                                      CanPlaceOptions place) const noexcept;

    // Whether GridManager::ShowGrid for an item of these surfaces and size shows this face.
    [[nodiscard]] bool FaceShown(engine::Vector3Int cell, GridSide side, CanPlaceOptions options,
                                 engine::Vector3Int itemSize) const noexcept;
    // A face of one of the item's own surfaces is shown on the cell while it is held.
    [[nodiscard]] bool SurfaceShown(engine::Vector3Int cell,
                                    CanPlaceOptions options) const noexcept;

    // The anchor a touched cell gives: clamped so the footprint stays inside the room on the
    // item's surfaces, then pushed off geometry in at most ten passes. It may still overlap
    // geometry, in which case the item does not fit.
    [[nodiscard]] engine::Vector3Int AdjustGridPosition(CanPlaceOptions options,
                                                        engine::Vector3Int selected,
                                                        engine::Vector3Int itemSize,
                                                        engine::Vector3Int lastSelected) const;
    [[nodiscard]] FootprintBox GetFootprintBox(engine::Vector3Int anchor,
                                               engine::Vector3Int itemSize) const noexcept;
    // The flat indexes the item covers at this anchor, in scan order, holes left out.
    [[nodiscard]] std::vector<int> Footprint(engine::Vector3Int anchor, engine::Vector3Int itemSize,
                                             const std::vector<engine::Vector3Int>& holes) const;
    // The fit test with the faces shown as they are while the item is held: the footprint holds
    // at least one cell, and every footprint cell is free in the item's layers (LayersOf) and
    // either shows one of the item's surfaces or lies off its contact layers. An item always
    // takes a cell, so a footprint left empty by holes and the room's bounds does not fit.
    [[nodiscard]] bool Fits(CanPlaceOptions options, engine::Vector3Int itemSize,
                            engine::Vector3Int anchor, const std::vector<engine::Vector3Int>& holes,
                            bool covering = false) const;

private:
    [[nodiscard]] static std::size_t Index(int flatIndex) noexcept {
        return static_cast<std::size_t>(flatIndex);
    }

    engine::Vector3Int _roomSize{0, 0, 0};
    std::vector<int> _occupied;
    std::vector<int> _covered;
    std::vector<int> _geometry;
};

}  // namespace game
