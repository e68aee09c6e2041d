#include "game/InGame/Grid/FingerReach.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Assert.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector3Int;

// The grid's faces lie this far in front of the room's surfaces, world units.
constexpr float kSurfaceOffset = 0.001f;

// Where on a face to try, as fractions of its sides: the middle first, never its edges.
constexpr float kFractions[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};

std::uint8_t Bit(GridSide side) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(side));
}

// The side whose faces lie on the planes across this axis.
GridSide SideAcross(int axis) {
    return axis == 0 ? GridSide::LeftWall : axis == 1 ? GridSide::Floor : GridSide::RightWall;
}

Vector3 FacePoint(Vector3Int cell, GridSide side, float a, float b) {
    const Vector3 corner(cell);
    switch (side) {
        case GridSide::Floor:
            return corner + Vector3{a, 0.0f, b};
        case GridSide::LeftWall:
            return corner + Vector3{0.0f, a, b};
        case GridSide::RightWall:
            return corner + Vector3{a, b, 0.0f};
    }
    return corner;
}

}  // namespace

FingerReach::FingerReach(const GridModel& grid, GridSide side, CanPlaceOptions options,
                         Vector3Int itemSize, Vector3 view)
    : _grid(&grid), _side(side) {
    // i grows along world -x, j along +y and k along +z.
    _towardsCamera = Vector3{view.x, -view.y, -view.z};
    NOOK_ASSERT(_towardsCamera.x > 0.0f && _towardsCamera.y > 0.0f && _towardsCamera.z > 0.0f,
                "FingerReach: the camera must look at the back corner from the front and above");
    _shown.assign(static_cast<std::size_t>(grid.CellCount()), 0);
    for (int index = 0; index < grid.CellCount(); ++index) {
        const Vector3Int cell = grid.CellAt(index);
        for (const GridSide face : {GridSide::Floor, GridSide::LeftWall, GridSide::RightWall}) {
            if (grid.FaceShown(cell, face, options, itemSize)) {
                _shown[static_cast<std::size_t>(index)] |= Bit(face);
            }
        }
    }
}

std::optional<Vector3> FingerReach::TouchPoint(Vector3Int cell) const {
    if (!Shown(cell, _side)) return std::nullopt;
    for (const float a : kFractions) {
        for (const float b : kFractions) {
            const Vector3 point = FacePoint(cell, _side, a, b);
            if (!Hidden(point)) return point;
        }
    }
    return std::nullopt;
}

Vector3 FingerReach::WorldPoint(Vector3 cells, Vector3 corner, float cellSize) noexcept {
    return {corner.x - kSurfaceOffset - cellSize * cells.x,
            corner.y + kSurfaceOffset + cellSize * cells.y,
            corner.z + kSurfaceOffset + cellSize * cells.z};
}

bool FingerReach::Shown(Vector3Int cell, GridSide side) const noexcept {
    return _grid->InsideRoom(cell) &&
           (_shown[static_cast<std::size_t>(_grid->FlatIndex(cell))] & Bit(side)) != 0;
}

bool FingerReach::Hidden(Vector3 point) const {
    const Vector3Int room = _grid->RoomSize();
    // The next plane of cube faces the ray crosses along each axis; a point on a face's plane
    // starts past that plane.
    Vector3Int next{static_cast<int>(std::floor(point.x)) + 1,
                    static_cast<int>(std::floor(point.y)) + 1,
                    static_cast<int>(std::floor(point.z)) + 1};
    for (;;) {
        int axis = -1;
        float distance = std::numeric_limits<float>::infinity();
        for (int a = 0; a < 3; ++a) {
            if (next[a] >= room[a]) continue;
            const float along = (static_cast<float>(next[a]) - point[a]) / _towardsCamera[a];
            if (along < distance) {
                distance = along;
                axis = a;
            }
        }
        // Past the last plane of cubes along every axis: nothing is left in the way.
        if (axis < 0) return false;
        const Vector3 crossing = point + _towardsCamera * distance;
        const int b = (axis + 1) % 3;
        const int c = (axis + 2) % 3;
        const auto first = [&](int a) {
            return std::max(0, static_cast<int>(std::floor(crossing[a] - kMargin)));
        };
        const auto last = [&](int a) {
            return std::min(room[a] - 1, static_cast<int>(std::floor(crossing[a] + kMargin)));
        };
        for (int cb = first(b); cb <= last(b); ++cb) {
            for (int cc = first(c); cc <= last(c); ++cc) {
                Vector3Int cell{0};
                cell[axis] = next[axis];
                cell[b] = cb;
                cell[c] = cc;
                if (Shown(cell, SideAcross(axis))) return true;
            }
        }
        ++next[axis];
    }
}

}  // namespace game
