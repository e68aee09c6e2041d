#include "game/Scene/Screens/HudScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/View.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/RowSlot.h"
#include "game/UI/Common/UiArt.h"
#include "game/UI/InGame/LevelHint.h"
#include "game/UI/InGame/LevelProgressBar.h"
#include "game/UI/InGame/UIController.h"

namespace game {
namespace {

using engine::Vector2;
using W = ScreenWidgets;

constexpr float kMargin = 40.0f;
constexpr float kTopMargin = 48.0f;
constexpr float kButtonSize = 150.0f;
constexpr float kIconSize = 96.0f;
constexpr float kLevelNameSize = 56.0f;
// Under the button row with room for the star; as wide as a portrait screen leaves between the
// corners' buttons, on any screen.
constexpr float kBarTop = 240.0f;
constexpr float kBarWidth = 1080.0f - 3.0f * kButtonSize;
constexpr float kBarHeight = 60.0f;
constexpr float kBarInset = 10.0f;
constexpr float kBarStarSize = 104.0f;
constexpr float kHintGap = 30.0f;
constexpr float kHintMessageWidth = 640.0f;
constexpr float kHintMessageSize = 44.0f;
constexpr float kHintInset = 16.0f;
constexpr engine::Color kTrack{1.0f, 1.0f, 1.0f, 0.85f};
constexpr engine::Color kGold{1.0f, 0.78f, 0.25f, 1.0f};

// Pins the element to a point of its parent (anchors and pivot both there), `position` away.
engine::RectTransform& Pin(engine::GameObject& object, Vector2 point, Vector2 position) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(point, point);
    rect.SetPivot(point);
    rect.SetAnchoredPosition(position);
    return rect;
}

// A round-cornered square button showing a white icon.
engine::Button& IconButton(engine::Transform& parent, const ScreenKit& kit, const std::string& name,
                           UiArt::Picture icon, Vector2 position) {
    engine::GameObject& object = W::Child(parent, name, {0.0f, 0.0f}, {kButtonSize, kButtonSize});
    Pin(object, {0.0f, 1.0f}, position);
    W::Picture(object, UiArt::Picture::RoundedPanel, kit.secondary, true);
    auto& button = object.AddComponent<engine::Button>();
    W::Picture(W::Child(object.transform(), "Icon", {0.0f, 0.0f}, {kIconSize, kIconSize}), icon,
               kit.onAccent, false);
    return button;
}

}  // namespace

HudScreen BuildHudScreen(engine::Transform& canvas, const ScreenKit& kit) {
    engine::GameObject& root = W::Child(canvas, "UIController", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(root).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto& view = root.AddComponent<engine::View>();
    auto& controller = root.AddComponent<UIController>();
    engine::Transform& hud = root.transform();

    engine::Button& restart =
        IconButton(hud, kit, "Restart", UiArt::Picture::Restart, {kMargin, -kTopMargin});
    // In a view of its own: the win screen's caption takes its place.
    engine::GameObject& settingsHolder =
        W::Child(hud, "SettingsHolder", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(settingsHolder).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto& settingsView = settingsHolder.AddComponent<engine::View>();
    const Vector2 besideRestart{2.0f * kMargin + kButtonSize, -kTopMargin};
    engine::Button& settings = IconButton(settingsHolder.transform(), kit, "Settings",
                                          UiArt::Picture::Gear, besideRestart);
    settings.gameObject().AddComponent<RowSlot>().Configure(restart.gameObject(), besideRestart,
                                                            {kMargin, -kTopMargin});

    // The counter sits level with the buttons.
    const float rowCentre = -kTopMargin - kButtonSize / 2.0f;
    const ScreenWidgets::CoinCounter counter =
        W::Coins(hud, kit, {-kMargin, rowCentre + W::kCoinsSize.y / 2.0f});

    engine::GameObject& nameObject = W::Child(hud, "LevelName", {0.0f, 0.0f}, {340.0f, 110.0f});
    Pin(nameObject, {0.5f, 1.0f}, {0.0f, rowCentre + 55.0f});
    engine::Text& levelName = W::Label(nameObject, kit.bold, "", kLevelNameSize, kit.ink);

    // The bar: a light track, the fill inside it, and a star waiting at the far end.
    engine::GameObject& barObject = W::Child(hud, "LevelProgress", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform& bar = engine::RectTransform::Of(barObject);
    bar.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    bar.SetPivot({0.5f, 1.0f});
    bar.SetSizeDelta({kBarWidth, kBarHeight});
    bar.SetAnchoredPosition({0.0f, -kBarTop});
    W::Picture(barObject, UiArt::Picture::RoundedPanel, kTrack, false);
    engine::GameObject& fillArea = W::Child(barObject.transform(), "FillArea", {0.0f, 0.0f},
                                            {-2.0f * kBarInset, -2.0f * kBarInset});
    engine::RectTransform::Of(fillArea).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::GameObject& fill = W::Child(fillArea.transform(), "Fill", {0.0f, 0.0f}, {0.0f, 0.0f});
    W::Picture(fill, UiArt::Picture::RoundedPanel, kit.accent, false);
    engine::GameObject& endFill =
        W::Child(fill.transform(), "EndFillPoint", {0.0f, 0.0f}, {0.0f, 0.0f});
    Pin(endFill, {1.0f, 0.5f}, {0.0f, 0.0f});
    engine::GameObject& star =
        W::Child(barObject.transform(), "Star", {0.0f, 0.0f}, {kBarStarSize, kBarStarSize});
    Pin(star, {1.0f, 0.5f}, {kBarStarSize / 2.0f, 0.0f});
    W::Picture(star, UiArt::Picture::Star, kGold, false);

    // The slider first: the bar takes it from its object when it wakes.
    auto& slider = barObject.AddComponent<engine::Slider>();
    slider.SetFillRect(&engine::RectTransform::Of(fill));
    slider.SetInteractable(false);
    auto& progress = barObject.AddComponent<LevelProgressBar>();
    progress.SetEndFillPoint(&endFill.transform());

    // The hint button under the counter, its words under the bar. The button is in a view of
    // its own, shown only while decorating: elsewhere it would have nothing to hint at, and the
    // win screen's coin row takes its place.
    engine::GameObject& hintHolder = W::Child(hud, "HintHolder", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(hintHolder).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto& hintView = hintHolder.AddComponent<engine::View>();
    engine::Button& hintButton =
        IconButton(hintHolder.transform(), kit, "Hint", UiArt::Picture::Finger, {0.0f, 0.0f});
    Pin(hintButton.gameObject(), {1.0f, 1.0f}, {-kMargin, -kBarTop - kBarHeight - kHintGap});
    auto& hint = hintButton.gameObject().AddComponent<LevelHint>();
    hintButton.AddOnClickListener([&hint] { hint.OnHintPressed(); });
    // The words take the rest of the button's row, left of it: a row the room stays under at
    // any window size, where a centred line under the bar would cross a wide window's room.
    // On a plate of its own: the room's backdrop behind it may be any colour, dark ones too.
    engine::GameObject& hintWords =
        W::Child(hud, "HintMessage", {0.0f, 0.0f}, {kHintMessageWidth, kButtonSize});
    Pin(hintWords, {1.0f, 1.0f},
        {-kMargin - kButtonSize - kHintGap, -kBarTop - kBarHeight - kHintGap});
    W::Picture(hintWords, UiArt::Picture::RoundedPanel, kit.panel, false);
    engine::GameObject& hintLine = W::Child(hintWords.transform(), "Words", {0.0f, 0.0f},
                                            {-2.0f * kHintInset, -2.0f * kHintInset});
    engine::RectTransform::Of(hintLine).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::Text& hintText = W::Label(hintLine, kit.bold, "", kHintMessageSize, kit.ink);
    hintText.SetWordWrapping(true);
    hint.SetMessage(&hintText, &hintWords);
    hintWords.SetActive(false);

    controller.SetLevelProgressor(&progress);
    controller.SetLevelName(&levelName);

    view.Hide(false);
    settingsView.Hide(false);
    hintView.Hide(false);
    engine::GameObject& restartObject = restart.gameObject();
    return {&view,
            &controller,
            counter.coins,
            counter.panel,
            counter.icon,
            &restart,
            &engine::RectTransform::Of(restartObject),
            &settings,
            &settingsView,
            &progress,
            &engine::RectTransform::Of(star),
            &levelName,
            &hintButton,
            &hintView,
            &hint,
            -(kBarTop + kBarHeight / 2.0f + kBarStarSize / 2.0f + kMargin / 2.0f)};
}

}  // namespace game
