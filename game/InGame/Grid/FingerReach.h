#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "game/InGame/Grid/GridModel.h"
#include "game/InGame/Grid/GridSide.h"

namespace game {

// Which faces of the grid a finger can select while an item is held. The camera is
// orthographic, so a finger ray is a line along the view through the touched point, and it
// stops at the first shown face it meets (the touch colliders of the grid are the shown faces;
// nothing else is on their layer): a face can be selected only where no other shown face lies
// between it and the camera. A face behind built-in furniture is hidden by the faces the grid
// shows on the furniture's front and top, the more of them the taller the held item.
//
// Points are in cells: x = i, y = j, z = k, a cube spanning [i, i + 1] x [j, j + 1] x [k, k + 1]
// with its floor face at y = j, its left-wall face at x = i and its right-wall face at z = k.
class FingerReach {
public:
    // How far, in cells, a ray must pass from the edge of a face that would stop it: the touch
    // colliders have a thickness, and a ray grazing an edge may go either way. The reach is
    // therefore a little smaller than a finger's, never larger.
    static constexpr float kMargin = 0.05f;

    // The faces shown for an item of these surfaces and size, snapping to `side`, seen along
    // `view` (the camera's forward direction in world space, looking at the back corner from the
    // open front and from above).
    FingerReach(const GridModel& grid, GridSide side, CanPlaceOptions options,
                engine::Vector3Int itemSize, engine::Vector3 view);

    // A point of the face of `cell` on the snap side where a finger ray meets that face before
    // any other, the middle when it can; none when the face is not shown or all of it is hidden.
    [[nodiscard]] std::optional<engine::Vector3> TouchPoint(engine::Vector3Int cell) const;

    // The world position of a point in cells, for a grid whose room corner is `corner`; the
    // grid's faces lie 0.001 in front of the room's surfaces.
    [[nodiscard]] static engine::Vector3 WorldPoint(engine::Vector3 cells, engine::Vector3 corner,
                                                    float cellSize) noexcept;

private:
    [[nodiscard]] bool Shown(engine::Vector3Int cell, GridSide side) const noexcept;
    // A shown face lies on the ray from `point` towards the camera.
    [[nodiscard]] bool Hidden(engine::Vector3 point) const;

    const GridModel* _grid;
    GridSide _side;
    // Towards the camera, in cells; every component above 0.
    engine::Vector3 _towardsCamera{0.0f};
    // Per flat index, a bit per GridSide for each shown face.
    std::vector<std::uint8_t> _shown;
};

}  // namespace game
