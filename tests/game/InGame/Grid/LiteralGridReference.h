/*
 * Works out by full walks which faces an item may use, where its anchor goes and whether it fits.
 * ShowGrid lights the faces, ShowItemBoundsOnGrid then finds the anchor, judges the footprint and
 * sets the hover values, and HideGrid clears both. The order matters, because the fit reads faces
 * that ShowGrid lit for the same surfaces and size. Cubes, occupancy and geometry all stay in the
 * grid, so the methods are const and yet change what the grid shows.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/Math.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Items/CanPlaceOptions.h"

namespace game::grid_test {

// The drag-frame rules of the grid written the plain way: every occupancy question walks every
// occupancy list, and every highlight visits every cube of the room. It works on a built grid's
// own cubes and lists (and sets the cubes' hover values itself), so a grid driven through it
// must not also be driven through GridManager::ShowItemBoundsOnGrid. It is what the grid's
// answers are checked against, and the baseline of the grid benchmark.
class LiteralGridReference {
public:
    // Keeps a bare pointer and owns nothing, so the grid must outlive this object. Rooms and items
    // are read afresh on each call.
    explicit LiteralGridReference(const GridManager& grid) : _grid(&grid) {}

    [[nodiscard]] bool GridCubeNotEmpty(const GridCube& cube) const {
        for (const auto& [id, cubes] : _grid->ItemsOnGrid()) {
            for (const GridCube* filled : *cubes) {
                if (filled == &cube) return true;
            }
        }
        return false;
    }

    // A cube must be in both an occupancy list and a geometry list; being listed as geometry is
    // not enough by itself.
    [[nodiscard]] bool GridCubeNotEmptyAndGeometry(const GridCube& cube) const {
        if (!GridCubeNotEmpty(cube)) return false;
        for (const auto& geometry : _grid->CurrentGeometry()) {
            for (const GridCube* solid : *geometry) {
                if (solid == &cube) return true;
            }
        }
        return false;
    }

    // Compares indexes and not addresses, because the neighbour can lie outside the room, such as
    // i = -1, where there is no cube to point to. It does not ask about occupancy. Several flags
    // give one diagonal neighbour, so ShowGrid asks for one side at a time.
    [[nodiscard]] bool GridCubeBeforeIsNotEmptyAndGeometry(const GridCube& cube,
                                                           CanPlaceOptions place) const {
        const engine::Vector3Int before{
            cube.I() - (HasFlag(place, CanPlaceOptions::LeftWall) ? 1 : 0),
            cube.J() - (HasFlag(place, CanPlaceOptions::Floor) ? 1 : 0),
            cube.K() - (HasFlag(place, CanPlaceOptions::RightWall) ? 1 : 0)};
        for (const auto& geometry : _grid->CurrentGeometry()) {
            for (const GridCube* solid : *geometry) {
                if (solid->Indexes() == before) return true;
            }
        }
        return false;
    }

    // First clamps the footprint into the room, then pushes it off geometry. `last` limits the
    // push: geometry counts along an axis only when its index there is below that of `last`.
    [[nodiscard]] engine::Vector3Int AdjustGridPosition(CanPlaceOptions options,
                                                        engine::Vector3Int selected,
                                                        engine::Vector3Int size,
                                                        engine::Vector3Int last) const {
        const engine::Vector3Int room = RoomSize();
        int x = selected.x;
        int y = selected.y;
        int z = selected.z;
        const bool floor = HasFlag(options, CanPlaceOptions::Floor);
        const bool leftWall = HasFlag(options, CanPlaceOptions::LeftWall);
        const bool rightWall = HasFlag(options, CanPlaceOptions::RightWall);
        // A size of 3 at x = 0 gives 0 - 3 + 1 = -2, so x becomes 2. An item wider than the room
        // gets an anchor beyond the last column, which is one reason why the scan accepts a
        // missing cube.
        if ((floor || rightWall) && x - size.x + 1 < 0) x = size.x - 1;
        if ((floor || leftWall) && z - size.z + 1 < 0) z = size.z - 1;
        if ((rightWall || leftWall) && room.y - y - size.y < 0) y = room.y - size.y;

        // A pass moves the anchor by one cell at most, so ten passes bound the whole push to ten
        // cells, even if geometry is still in the way.
        for (int pass = 0; pass < 10; ++pass) {
            if (!PushOffGeometry(x, y, z, size, last, room)) break;
        }
        return {x, y, z};
    }

    // Lights a face where a cube that is not geometry has the room's edge or geometry behind it.
    // The item's own surface is lit over its whole extent, the others just as a strip as deep as
    // the item: a floor item of height 2 also lights wall faces at j = 0 and 1. Faces are only
    // turned on here, so those of an earlier item stay until HideGrid.
    void ShowGrid(CanPlaceOptions options, engine::Vector3Int size) const {
        const engine::Vector3Int room = RoomSize();
        const bool floor = HasFlag(options, CanPlaceOptions::Floor);
        const bool leftWall = HasFlag(options, CanPlaceOptions::LeftWall);
        const bool rightWall = HasFlag(options, CanPlaceOptions::RightWall);
        for (int i = 0; i < room.x; ++i) {
            for (int j = 0; j < room.y; ++j) {
                for (int k = 0; k < room.z; ++k) {
                    GridCube& cube = *_grid->GetGridCube({i, j, k});
                    // Taken cubes still show their faces, with the flag passed along; being
                    // geometry is what rules a cube out.
                    const bool notEmpty = GridCubeNotEmpty(cube);
                    const bool isGeometry = notEmpty && GridCubeNotEmptyAndGeometry(cube);
                    const bool geoL =
                        GridCubeBeforeIsNotEmptyAndGeometry(cube, CanPlaceOptions::LeftWall);
                    if (!isGeometry && (i == 0 || geoL) &&
                        (leftWall || (floor && 0 <= j && j < size.y) ||
                         (rightWall && 0 <= k && k < size.z))) {
                        cube.Show(CanPlaceOptions::LeftWall, notEmpty, geoL);
                    }
                    const bool geoF =
                        GridCubeBeforeIsNotEmptyAndGeometry(cube, CanPlaceOptions::Floor);
                    if (!isGeometry && (j == 0 || geoF) &&
                        (floor || (leftWall && 0 <= i && i < size.x) ||
                         (rightWall && 0 <= k && k < size.z))) {
                        cube.Show(CanPlaceOptions::Floor, notEmpty, geoF);
                    }
                    const bool geoR =
                        GridCubeBeforeIsNotEmptyAndGeometry(cube, CanPlaceOptions::RightWall);
                    if (!isGeometry && (k == 0 || geoR) &&
                        (rightWall || (floor && 0 <= j && j < size.y) ||
                         (leftWall && 0 <= i && i < size.x))) {
                        cube.Show(CanPlaceOptions::RightWall, notEmpty, geoR);
                    }
                }
            }
        }
    }

    void HideGrid(CanPlaceOptions options) const {
        const engine::Vector3Int room = RoomSize();
        for (int i = 0; i < room.x; ++i) {
            for (int j = 0; j < room.y; ++j) {
                for (int k = 0; k < room.z; ++k) {
                    GridCube& cube = *_grid->GetGridCube({i, j, k});
                    // Hover is cleared on all cubes whatever `options` says; the flags select just
                    // the faces to hide.
                    cube.SetHovered(false, false, false);
                    for (CanPlaceOptions side : {CanPlaceOptions::LeftWall, CanPlaceOptions::Floor,
                                                 CanPlaceOptions::RightWall}) {
                        if (HasFlag(options, side) && cube.GridEnabled(side)) {
                            cube.Hide(side, false);
                        }
                    }
                }
            }
        }
    }

    // Writes the anchor to `adjusted` for a refused item too. With no room the loops do not run,
    // nothing is hovered and the answer is false.
    bool ShowItemBoundsOnGrid(CanPlaceOptions options, engine::Vector3Int size,
                              engine::Vector3Int selected,
                              const std::vector<engine::Vector3Int>& holes,
                              engine::Vector3Int& adjusted, engine::Vector3Int last) const {
        const engine::Vector3Int anchor = AdjustGridPosition(options, selected, size, last);
        const engine::Vector3Int room = RoomSize();
        bool fits = true;
        std::vector<GridCube*> hovered;
        for (int i = 0; i < room.x; ++i) {
            for (int j = 0; j < room.y; ++j) {
                for (int k = 0; k < room.z; ++k) {
                    GridCube& cube = *_grid->GetGridCube({i, j, k});
                    const bool inFootprint = GridManager::WithinBounds(anchor.x, size.x, i) &&
                                             GridManager::WithinBoundsY(anchor.y, size.y, j) &&
                                             GridManager::WithinBounds(anchor.z, size.z, k) &&
                                             !IsHole({i, j, k}, anchor, holes);
                    if (!inFootprint) {
                        // Resets the cubes outside the footprint, so the highlight of the previous
                        // position does not linger.
                        cube.SetHovered(false, true, false);
                        continue;
                    }
                    // After the first failure no further cube is judged, but the rest of the
                    // footprint is still collected for the highlight.
                    if (fits) fits = Fits(cube, options, anchor);
                    hovered.push_back(&cube);
                }
            }
        }
        // Waits until the whole footprint is judged, so that its cubes all show the same verdict;
        // a late failure must also reach the cubes visited earlier.
        for (GridCube* cube : hovered) cube->SetHovered(true, fits, false);
        adjusted = anchor;
        // An item always takes a cube.
        return fits && !hovered.empty();
    }

private:
    [[nodiscard]] engine::Vector3Int RoomSize() const {
        return _grid->CurrentRoomData() ? _grid->CurrentRoomData()->RoomSize()
                                        : engine::Vector3Int{0, 0, 0};
    }

    // One scan pass over the footprint box; true when it moved the anchor.
    bool PushOffGeometry(int& x, int& y, int& z, engine::Vector3Int size, engine::Vector3Int last,
                         engine::Vector3Int room) const {
        // Starts at the anchor and goes down along i and k and up along j, cut to the room. This
        // order decides which solid cube is met first and so which way the item moves.
        for (int i = x; i >= std::max(0, x - size.x + 1); --i) {
            for (int j = y; j <= std::min(y + size.y, room.y) - 1; ++j) {
                for (int k = z; k >= std::max(0, z - size.z + 1); --k) {
                    const GridCube* cube = _grid->GetGridCube({i, j, k});
                    if (cube == nullptr || !GridCubeNotEmptyAndGeometry(*cube)) continue;
                    // The second condition keeps the anchor in the room. A solid cube that cannot
                    // push along any axis is passed over and the scan goes on; after a step the
                    // scan ends, because the box has moved.
                    if (i < last.x && x < room.x - 1) {
                        ++x;
                        return true;
                    }
                    if (j < last.y && y < room.y - 1) {
                        ++y;
                        return true;
                    }
                    if (k < last.z && z < room.z - 1) {
                        ++z;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    [[nodiscard]] static bool IsHole(engine::Vector3Int current, engine::Vector3Int anchor,
                                     const std::vector<engine::Vector3Int>& holes) {
        for (const engine::Vector3Int hole : holes) {
            if (anchor + hole == current) return true;
        }
        return false;
    }

    // A taken cube fails at once and a lit one passes. An unlit one fails just in the contact
    // layer of a requested surface: for a floor item of height 3 at j = 0, unlit cubes at j = 1
    // and 2 pass. With several surfaces, lying in one of their contact layers is enough to fail.
    [[nodiscard]] bool Fits(const GridCube& cube, CanPlaceOptions options,
                            engine::Vector3Int anchor) const {
        if (GridCubeNotEmpty(cube)) return false;
        if (cube.GridEnabled(options)) return true;
        return !((HasFlag(options, CanPlaceOptions::Floor) && cube.J() == anchor.y) ||
                 (HasFlag(options, CanPlaceOptions::RightWall) && cube.K() == anchor.z) ||
                 (HasFlag(options, CanPlaceOptions::LeftWall) && cube.I() == anchor.x));
    }

    const GridManager* _grid;
};

}  // namespace game::grid_test
