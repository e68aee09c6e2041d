#pragma once

#include <string>
#include <vector>

#include "game/Content/ContentDatabase.h"

namespace game {

// Checks of how loaded content lies in space, which the loader's per-file rules cannot see:
// - what a room's look draws against a wall (a window, a door, built-in furniture) must stand on
//   cells a fixed object takes, or wall items would hang over it; a window's cells must be taken
//   by an object without volume, or items could stand on the window;
// - the items of a level must not overlap one another on the storage platform, nor reach past
//   its edge, in either of their orientations (an item sent back from the other wall returns
//   turned).
// Problems are reported as the loader reports them, "file: /json/pointer: message".
class LevelLayoutCheck {
public:
    // Within this distance of a wall's plane (in cells) a shape of a room's look lies against it.
    static constexpr float kWallContact = 0.05f;
    // A shape covers a wall cell when it overlaps it by more than this along both of the wall's
    // axes (in cells), so that a frame's or a sill's overhang does not take the next cell.
    static constexpr float kCellOverlap = 0.1f;

    [[nodiscard]] static std::vector<std::string> Check(const ContentDatabase& content);
    [[nodiscard]] static std::vector<std::string> CheckWallOpenings(const ContentDatabase& content);
    [[nodiscard]] static std::vector<std::string> CheckStorage(const ContentDatabase& content);
};

}  // namespace game
