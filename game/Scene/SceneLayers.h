#pragma once

namespace game {

// The physics and render layers of the game's scene.
struct SceneLayers {
    static constexpr int kDefault = 0;
    static constexpr int kItems = 8;
    static constexpr int kSelectedItems = 9;
    static constexpr int kGrid = 10;
    static constexpr int kFloorTouch = 11;
    static constexpr int kGeometry = 12;
    // The meta house's rooms, which a tap selects.
    static constexpr int kMetaRooms = 13;
};

}  // namespace game
