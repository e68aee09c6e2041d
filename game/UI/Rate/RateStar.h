#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerClickHandler.h"

namespace game {

class RateController;

// One star of the rate prompt. A tap on it rates with its position once the prompt has
// handed it the controller; its fill object shows it chosen.
class RateStar final : public engine::Component, public engine::PointerClickHandler {
public:
    // 1..5, the star's place in the row.
    void SetRatingOnClick(int rating) noexcept { _ratingOnClick = rating; }
    void SetFillImage(engine::GameObject* fillImage);

    // Takes the controller to report to and empties the star.
    void Initialize(RateController* rateController);
    void SetFilling(bool fill);
    [[nodiscard]] bool Filled() const;

    void OnPointerClick(const engine::PointerEventData& eventData) override;

private:
    int _ratingOnClick{1};
    engine::Ref<engine::GameObject> _fillImage;
    engine::Ref<RateController> _rateController;
};

}  // namespace game
