#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class View;
}  // namespace engine

namespace game {

// A spinner: its rectangle turns endlessly while it is enabled and its view (if it has one) is
// not hidden, and finishes the turn at once when it stops. A hidden view stays enabled, and a
// turning spinner no one sees would keep an idle window waking every frame.
class LoadingAnimation final : public engine::Component {
public:
    static constexpr float kTurnDuration = 4.0f;

    void SetView(const engine::View* view);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    [[nodiscard]] bool Shown() const;
    void Turn();

    engine::Ref<const engine::View> _view;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Tween _tweenerRotation;
};

}  // namespace game
