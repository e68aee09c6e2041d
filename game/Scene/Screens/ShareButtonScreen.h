#pragma once

#include "engine/math/Math.h"

namespace engine {
class Button;
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

class ScreenshotButton;
struct ScreenKit;

// Where the share button sits in its parent, in 1080 x 1920 reference units.
struct ShareButtonPlacement {
    engine::Vector2 anchor{0.5f, 0.0f};
    engine::Vector2 position{0.0f, 200.0f};
};

// The win screen's share button: it shares a screenshot of the room, then shows the level
// name and the win screen again; it is hidden until a level loads and once used.
struct ShareButtonScreen {
    ScreenshotButton* screenshotButton{nullptr};
    engine::Button* button{nullptr};
    // Says where the picture was saved when the platform could not open it.
    engine::Text* notice{nullptr};
};

ShareButtonScreen BuildShareButtonScreen(engine::Transform& parent, const ScreenKit& kit,
                                         engine::View& levelNameView, engine::View& winUIView,
                                         const ShareButtonPlacement& placement = {});

}  // namespace game
