#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace game {

// A spinner: its rectangle turns endlessly while it is enabled, and finishes the turn at
// once when it is disabled.
class LoadingAnimation final : public engine::Component {
public:
    static constexpr float kTurnDuration = 4.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Tween _tweenerRotation;
};

}  // namespace game
