#pragma once

namespace game {

// Names of the sound effects the sound-effect manager plays, each at volume 1.
struct SoundNames {
    // Kept for the sound bank; nothing plays it.
    static constexpr const char* OnOnGridDragName = "OnGridDrag";
    // An item is picked up for moving.
    static constexpr const char* OnItemTapName = "OnItemTap";
    // An item is put down on the grid.
    static constexpr const char* OnItemPlaceName = "OnItemPlace";
    // An item is sent back to the storage platform.
    static constexpr const char* OnItemReturnName = "OnItemReturn";
    // The room is tapped to paint it.
    static constexpr const char* PaintSplat = "PaintSplat";
    // The win screen starts.
    static constexpr const char* LevelComplete = "LevelComplete";
};

}  // namespace game
