/*
 * Runs the rate prompt from opening to closing. ShowView hands each star this controller, which is
 * how a tap gets back to SetRating, and stops game time; both buttons go through Close, which
 * starts it again. The rating is kept for the analytics event that Rate sends.
 */
#include "game/UI/Rate/RateController.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/View.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Player/PlayerData.h"
#include "game/UI/Rate/RateStar.h"

namespace game {

void RateController::Awake() {
    _view = gameObject().GetComponent<engine::View>();
}

void RateController::SetStars(const std::array<RateStar*, kStars>& stars) {
    _firstStar = stars[0];
    _secondStar = stars[1];
    _thirdStar = stars[2];
    _forthStar = stars[3];
    _fifthStar = stars[4];
}

std::array<RateStar*, RateController::kStars> RateController::Stars() const {
    return {_firstStar.Get(), _secondStar.Get(), _thirdStar.Get(), _forthStar.Get(),
            _fifthStar.Get()};
}

void RateController::ShowView() {
    for (RateStar* star : Stars()) {
        if (star != nullptr) star->Initialize(this);
    }
    if (_view) _view->Show();
    _lastRating = 0;
    App().GetTime().SetTimeScale(0.0f);
}

void RateController::SetRating(int rating) {
    const std::array<RateStar*, kStars> stars = Stars();
    // Every star is emptied first, so that going from 5 stars to 2 clears the last three.
    for (RateStar* star : stars) {
        if (star != nullptr) star->SetFilling(false);
    }
    _lastRating = rating;
    // A rating of 3 fills indexes 0 to 2 and 7 fills all five, while LastRating keeps the number
    // as given.
    const int filled = std::clamp(rating, 0, kStars);
    for (int i = 0; i < filled; ++i) {
        if (stars[i] != nullptr) stars[i]->SetFilling(true);
    }
}

void RateController::OnClickLater() {
    Close();
    // Not saved: a relaunch may offer the prompt again at once.
    PlayerData::Instance().LastRateTime = App().GetTime().UnscaledTime();
    // Zero goes out even if stars had been chosen.
    AnalyticsEvents::SendRateUs(0);
}

void RateController::OnClickRate() {
    // What the store then does is the platform's business; a refused address is logged.
    (void)engine::OpenUrl(_storeUrl, _urlOpener);
    PlayerData& player = PlayerData::Instance();
    player.Rated = true;
    player.Save();
    AnalyticsEvents::SendRateUs(_lastRating);
    Close();
}

void RateController::Close() {
    if (_view) _view->Hide();
    // The scale becomes 1, whatever it was before the prompt.
    App().GetTime().SetTimeScale(1.0f);
}

}  // namespace game
