/*
 * Finds a design by a linear search over the list, so of two designs with one name the earlier is
 * returned.
 */
#include "game/InGame/Rooms/RoomDesignsData.h"

#include <algorithm>

namespace game {

const RoomDesign* RoomDesignsData::FindDesign(std::string_view designName) const {
    const auto design = std::find_if(
        _roomDesigns.begin(), _roomDesigns.end(),
        [&](const RoomDesign& candidate) { return candidate.DesignName == designName; });
    return design == _roomDesigns.end() ? nullptr : &*design;
}

}  // namespace game
