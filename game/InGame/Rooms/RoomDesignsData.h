#pragma once

#include <string_view>
#include <vector>

#include "game/InGame/Rooms/RoomDesign.h"

namespace game {

// Every room design of the game, in the order the design panel lists them.
class RoomDesignsData {
public:
    // The design with this exact name is the unpainted look every room loads in; the panel
    // never offers it.
    static constexpr std::string_view DefaultDesignName = "Default";

    RoomDesignsData() = default;
    explicit RoomDesignsData(std::vector<RoomDesign> roomDesigns)
        : _roomDesigns(std::move(roomDesigns)) {}

    [[nodiscard]] const std::vector<RoomDesign>& AllRoomDesigns() const noexcept {
        return _roomDesigns;
    }
    // The first design named exactly `designName` (case matters, as in the save file), or
    // nullptr. Valid as long as this database.
    [[nodiscard]] const RoomDesign* FindDesign(std::string_view designName) const;

private:
    std::vector<RoomDesign> _roomDesigns;
};

}  // namespace game
