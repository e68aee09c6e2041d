#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerDownHandler.h"
#include "game/UI/Common/ScalePulse.h"

namespace engine {
class Transform;
class View;
}  // namespace engine

namespace game {

class TownPhase;

// The town view's touch element: a press chooses the house (once per visit), and the "tap the
// house" prompt pulses between 1 and its largest scale while the view is fully visible.
class HousePreviewTapHandler final : public engine::Component, public engine::PointerDownHandler {
public:
    static constexpr float kPulseDuration = 1.0f;

    // Scene settings.
    void SetOnClickSound(std::string soundName) { _onClickSound = std::move(soundName); }
    void SetButtonTransform(engine::Transform* prompt);
    void SetMaxScaleText(float scale) noexcept { _maxScaleText = scale; }

    void OnPointerDown(const engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::string _onClickSound;
    engine::Ref<engine::GameObject> _buttonTransform;
    float _maxScaleText{1.15f};
    engine::Ref<engine::View> _view;
    engine::Ref<TownPhase> _townPhase;
    ScalePulse _pulse{kPulseDuration};
};

}  // namespace game
