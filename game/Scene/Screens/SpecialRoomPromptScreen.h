#pragma once

namespace engine {
class Transform;
class View;
}  // namespace engine

namespace game {

struct ScreenKit;

// What a special room shows instead of the design list: a caption asking for taps on the room.
// It lets every touch through to the paint area beneath.
struct SpecialRoomPromptScreen {
    engine::View* view;
};

// Starts hidden.
SpecialRoomPromptScreen BuildSpecialRoomPromptScreen(engine::Transform& canvas,
                                                     const ScreenKit& kit);

}  // namespace game
