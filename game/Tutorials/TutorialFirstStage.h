#pragma once

#include "game/Tutorials/TapHintStage.h"

namespace game {

// A pulsing highlight over the design list with a tapping finger: pick a design.
class TutorialFirstStage final : public TapHintStage {
public:
    static constexpr float kBackgroundScale = 1.1f;
    static constexpr float kBackgroundAlpha = 0.0f;

    TutorialFirstStage() noexcept : TapHintStage(kBackgroundScale, kBackgroundAlpha) {}
};

}  // namespace game
