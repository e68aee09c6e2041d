#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Scene.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/Looks/LookLibrary.h"

namespace game {

// Builds a room's scene objects from its RoomData and its look (RoomData::RoomPrefab):
//
//   <roomPrefab>  tag "Room", RoomDesignHandler; the origin is the room's back corner
//     Floor       the floor slab, its top the plane y = 0 over the whole grid
//     Walls       the right wall (inner face z = 0), the left wall (inner face x = 0), the
//                 skirting boards and the window, one sub-mesh and material slot each
//     Furniture   the look's furniture part: the room's fixed objects and what dresses it
//
// The room spans x from −RoomSize.x·CellSize to 0, y from 0 and z from 0 to
// RoomSize.z·CellSize, the walls stand RoomSize.y cells tall, and everything the look adds is
// scaled by the cell size.
class RoomTemplate {
public:
    // The walls renderer's material names, in slot order. Their first two characters are what
    // RoomDesignHandler tells the slots apart by.
    static constexpr std::array<std::string_view, 4> kWallSlotNames{"02_RightWall", "03_LeftWall",
                                                                    "04_Skirting", "05_Window"};

    // The room's objects under `parent`, with the materials its look names. An unknown look
    // gives the root and its handler alone.
    static engine::GameObject& Build(engine::Scene& scene, const RoomData& room, LookLibrary& looks,
                                     engine::Transform* parent = nullptr);
    // Build as a template, for Scene::Instantiate.
    [[nodiscard]] static engine::Template Make(std::shared_ptr<const RoomData> room,
                                               std::shared_ptr<LookLibrary> looks);
};

}  // namespace game
