#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UIController;

// An effect that keeps drifting towards the filled end of the level progress bar of the
// heads-up display (the object named "UIController").
class ParticleUIEffectProgression final : public engine::Component {
public:
    static constexpr float kDriftDuration = 2.0f;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<UIController> _ui;
};

}  // namespace game
