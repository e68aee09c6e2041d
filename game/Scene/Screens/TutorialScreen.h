#pragma once

#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace game {

class TutorialFirstStage;
class TutorialSecondStage;
class TutorialThirdStage;
class TutorialFourthStage;
struct ScreenKit;

// Where the hints point, in 1080 x 1920 reference units. The design list and the storage
// platform sit at the bottom of the screen, so their points are measured from the bottom
// centre; the room's middle is measured from the screen centre. Once a level's room and items
// are out, the drag hints point at them through the camera instead (TutorialHintAnchors); these
// drag positions only hold until then.
struct TutorialLayout {
    engine::Vector2 designListPoint{0.0f, 250.0f};
    engine::Vector2 roomPoint{0.0f, 120.0f};
    engine::Vector2 dragStart{0.0f, 330.0f};
    // The first item goes to the floor half nearer the right wall, which it already faces.
    engine::Vector2 dragEnd{160.0f, 1020.0f};
    // The second is held on the other half, where it turns to face the left wall; the turn
    // icon circles the hand there rather than hanging over the first item.
    engine::Vector2 turnDragEnd{-160.0f, 1020.0f};
    // The hand holds with its fingers, this share of its height above its middle: the palm
    // hangs below what it holds, which stays in sight.
    float handGrip{0.3f};
};

// The four hint overlays over the whole screen, each hidden (alpha 0) until its stage starts
// and never in the way of a touch.
struct TutorialScreen {
    TutorialFirstStage* first{nullptr};
    TutorialSecondStage* second{nullptr};
    TutorialThirdStage* third{nullptr};
    TutorialFourthStage* fourth{nullptr};
};

TutorialScreen BuildTutorialScreen(engine::Transform& canvas, const ScreenKit& kit,
                                   const TutorialLayout& layout = {});

}  // namespace game
