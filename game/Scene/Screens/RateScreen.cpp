/*
 * Builds the rating prompt: a dimmed root carrying a View and a RateController, and on it a panel
 * with texts, a row of stars and two buttons. Each star is given its own rating and fill image,
 * then the whole set goes to the controller. The button listeners call the same controller. The
 * order matters at the start, where the view must exist before the controller, and the screen is
 * hidden once everything is in place.
 */
#include "game/Scene/Screens/RateScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/View.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/UiArt.h"
#include "game/UI/Rate/RateController.h"
#include "game/UI/Rate/RateStar.h"

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 kPanelSize{900.0f, 800.0f};
constexpr Vector2 kStarSize{150.0f, 150.0f};
constexpr float kStarSpacing = 165.0f;
constexpr Vector2 kButtonSize{360.0f, 150.0f};
constexpr engine::Color kDim{0.12f, 0.08f, 0.16f, 0.55f};
constexpr engine::Color kGold{1.0f, 0.76f, 0.22f, 1.0f};

// The text serves both as the object's name and as its caption, and the height is fixed, so the
// two buttons share one row.
engine::Button& MakeButton(engine::Transform& parent, const ScreenKit& kit, const std::string& text,
                           engine::Color color, float x) {
    return *ScreenWidgets::Button(parent, kit, text, text, color, {x, -250.0f}, kButtonSize, 56.0f)
                .button;
}

// Ratings run from 1 to 5 and the row is centred on 3: rating 1 stands at 165 * (1 - 3) = -330,
// rating 3 at 0 and rating 5 at 330. Another number of stars needs another middle value here.
RateStar& MakeStar(engine::Transform& parent, int rating) {
    const float x = kStarSpacing * static_cast<float>(rating - 3);
    engine::GameObject& object =
        ScreenWidgets::Child(parent, "Star" + std::to_string(rating), {x, 10.0f}, kStarSize);
    // The outline takes the taps; the fill on top of it shows the star chosen.
    ScreenWidgets::Picture(object, UiArt::Picture::StarOutline, kGold, true);
    engine::GameObject& fill =
        ScreenWidgets::Child(object.transform(), "Fill", {0.0f, 0.0f}, kStarSize);
    ScreenWidgets::Picture(fill, UiArt::Picture::Star, kGold, false);
    // Inactive at first, so a new star shows only its outline.
    fill.SetActive(false);
    auto& star = object.AddComponent<RateStar>();
    star.SetRatingOnClick(rating);
    star.SetFillImage(&fill);
    // For the keyboard's focus; the star takes its own taps.
    object.AddComponent<engine::Button>();
    return star;
}

}  // namespace

RateScreen BuildRateScreen(engine::Transform& canvas, const ScreenKit& kit) {
    engine::GameObject& root =
        ScreenWidgets::Child(canvas, "RateScreen", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(root).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root.AddComponent<engine::UiImage>().SetColor(kDim);
    auto& view = root.AddComponent<engine::View>();
    view.SetHiddenScale(0.9f);
    // After the view: the controller takes the view of its own object when it is created.
    auto& controller = root.AddComponent<RateController>();

    engine::GameObject& panelObject =
        ScreenWidgets::Child(root.transform(), "Panel", {0.0f, 0.0f}, kPanelSize);
    ScreenWidgets::Picture(panelObject, UiArt::Picture::RoundedPanel, kit.panel, true);
    engine::Transform& panel = panelObject.transform();
    ScreenWidgets::Label(
        ScreenWidgets::Child(panel, "Title", {0.0f, 280.0f}, {kPanelSize.x - 80.0f, 110.0f}),
        kit.bold, "Enjoying the game?", 72.0f, kit.ink);
    ScreenWidgets::Label(
        ScreenWidgets::Child(panel, "Message", {0.0f, 165.0f}, {kPanelSize.x - 80.0f, 90.0f}),
        kit.regular, "Tap a star to rate us", 52.0f, kit.ink);

    RateScreen screen;
    // Index 0 holds rating 1. The array has five places, so kStars must not exceed that, and it
    // has to be filled before the controller is given it.
    for (int i = 0; i < RateController::kStars; ++i) screen.stars[i] = &MakeStar(panel, i + 1);
    controller.SetStars(screen.stars);

    screen.laterButton = &MakeButton(panel, kit, "Later", kit.secondary, -200.0f);
    screen.rateButton = &MakeButton(panel, kit, "Rate", kit.accent, 200.0f);
    RateController* target = &controller;
    screen.laterButton->AddOnClickListener([target] { target->OnClickLater(); });
    screen.rateButton->AddOnClickListener([target] { target->OnClickRate(); });

    view.Hide(false);
    screen.view = &view;
    screen.controller = &controller;
    return screen;
}

}  // namespace game
