#pragma once

#include "engine/core/Ref.h"
#include "game/Tutorials/TutorialStage.h"

namespace engine {
class UiImage;
}

namespace game {

// A pulsing highlight over the design list with a tapping finger: pick a design.
class TutorialFirstStage final : public TutorialStage {
public:
    static constexpr float kBackgroundScale = 1.1f;
    static constexpr float kBackgroundAlpha = 0.0f;

    void StartStage() override;
    void StopStage() override;

    void SetBackground(engine::UiImage* background);
    void SetTap(engine::UiImage* tap);

private:
    engine::Ref<engine::UiImage> _background;
    engine::Ref<engine::UiImage> _tap;
    PulseTweens _tweens;
};

}  // namespace game
