/*
 * Shows one star filled or empty and reports a tap to the controller, which then refills the whole
 * row. The star does not fill itself, and before Initialize a tap does nothing.
 */
#include "game/UI/Rate/RateStar.h"

#include "engine/core/GameObject.h"
#include "game/UI/Rate/RateController.h"

namespace game {

void RateStar::SetFillImage(engine::GameObject* fillImage) {
    _fillImage = fillImage;
}

void RateStar::Initialize(RateController* rateController) {
    _rateController = rateController;
    SetFilling(false);
}

void RateStar::SetFilling(bool fill) {
    if (_fillImage) _fillImage->SetActive(fill);
}

bool RateStar::Filled() const {
    return _fillImage && _fillImage->ActiveSelf();
}

void RateStar::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    if (_rateController) _rateController->SetRating(_ratingOnClick);
}

}  // namespace game
