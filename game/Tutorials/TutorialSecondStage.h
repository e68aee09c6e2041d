#pragma once

#include "game/Tutorials/TapHintStage.h"

namespace game {

// A softer pulse over the room with a tapping finger: tap to paint.
class TutorialSecondStage final : public TapHintStage {
public:
    static constexpr float kBackgroundScale = 1.05f;
    static constexpr float kBackgroundAlpha = 0.2f;

    TutorialSecondStage() noexcept : TapHintStage(kBackgroundScale, kBackgroundAlpha) {}
};

}  // namespace game
