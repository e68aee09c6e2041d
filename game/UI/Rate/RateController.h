#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class View;
}

namespace game {

class RateStar;

// The rate-us prompt: five stars, "Later" and "Rate". It pauses game time while open; its
// view's fade runs on real time, so it still appears and goes.
class RateController final : public engine::Component {
public:
    static constexpr int kStars = 5;

    // The stars from first to fifth.
    void SetStars(const std::array<RateStar*, kStars>& stars);
    // The store page of this game, an http(s) address opened by "Rate".
    void SetStoreUrl(std::string url) { _storeUrl = std::move(url); }
    // The program that opens web pages (xdg-open unless set).
    void SetUrlOpener(std::string program) { _urlOpener = std::move(program); }

    // Stars chosen in the open prompt; 0 for none.
    [[nodiscard]] int LastRating() const noexcept { return _lastRating; }

    // Opens the prompt with no star chosen and pauses game time.
    void ShowView();
    // Closes it, resumes time and starts the cool-down before the next offer.
    void OnClickLater();
    // Opens the store page, remembers for good that the player rated, and closes.
    void OnClickRate();
    // Fills stars 1..rating (none for 0 or less, all five beyond).
    void SetRating(int rating);

protected:
    void Awake() override;

private:
    [[nodiscard]] std::array<RateStar*, kStars> Stars() const;
    void Close();

    engine::Ref<engine::View> _view;
    engine::Ref<RateStar> _firstStar;
    engine::Ref<RateStar> _secondStar;
    engine::Ref<RateStar> _thirdStar;
    engine::Ref<RateStar> _forthStar;
    engine::Ref<RateStar> _fifthStar;
    int _lastRating{0};
    std::string _storeUrl;
    std::string _urlOpener{"xdg-open"};
};

}  // namespace game
