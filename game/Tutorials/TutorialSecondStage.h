#pragma once

#include "engine/core/Ref.h"
#include "game/Tutorials/TutorialStage.h"

namespace engine {
class UiImage;
}

namespace game {

// A softer pulse over the room with a tapping finger: tap to paint.
class TutorialSecondStage final : public TutorialStage {
public:
    static constexpr float kBackgroundScale = 1.05f;
    static constexpr float kBackgroundAlpha = 0.2f;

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
