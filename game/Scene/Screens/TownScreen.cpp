#include "game/Scene/Screens/TownScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/View.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/LandscapeAnchors.h"
#include "game/UI/Common/UiArt.h"
#include "game/UI/InGame/HousePreviewTapHandler.h"

namespace game {
namespace {

using engine::Vector2;

constexpr float kPromptMaxScale = 1.12f;
// Where the banner and the prompt stand across a wide screen.
constexpr float kWideColumn = 0.74f;

// Makes an element match its parent's rectangle. With anchors on opposite corners the size delta
// and position act as differences from that rectangle, so both have to be zero.
void Stretch(engine::RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

TownScreen BuildTownScreen(engine::Transform& canvas, const ScreenKit& kit) {
    engine::GameObject& root = ScreenWidgets::Child(canvas, "TownScreen", {0, 0}, {0, 0});
    Stretch(engine::RectTransform::Of(root));
    auto& view = root.AddComponent<engine::View>();

    // The whole screen takes the tap: anywhere on the town view chooses the house.
    engine::GameObject& touch = ScreenWidgets::Child(root.transform(), "HouseTap", {0, 0}, {0, 0});
    Stretch(engine::RectTransform::Of(touch));
    touch.AddComponent<engine::UiImage>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto& tapHandler = touch.AddComponent<HousePreviewTapHandler>();
    // For the keyboard's focus: its press is a tap in the middle, on the house.
    touch.AddComponent<engine::Button>();

    // Below the heads-up display's top row.
    engine::GameObject& banner =
        ScreenWidgets::Child(root.transform(), "LevelBanner", {0.0f, -400.0f}, {640.0f, 150.0f});
    engine::RectTransform& bannerRect = engine::RectTransform::Of(banner);
    bannerRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    bannerRect.SetAnchoredPosition({0.0f, -400.0f});
    auto& bannerImage = banner.AddComponent<engine::UiImage>();
    bannerImage.SetSprite(UiArt::Get(UiArt::Picture::RoundedPanel));
    bannerImage.SetColor(kit.panel);
    bannerImage.SetRaycastTarget(false);
    engine::GameObject& label =
        ScreenWidgets::Child(banner.transform(), "LevelLabel", {0, 0}, {600.0f, 140.0f});
    engine::Text& levelLabel = ScreenWidgets::Label(label, kit.bold, "", 84.0f, kit.ink);

    engine::GameObject& prompt =
        ScreenWidgets::Child(root.transform(), "TapPrompt", {0.0f, 320.0f}, {820.0f, 150.0f});
    engine::RectTransform& promptRect = engine::RectTransform::Of(prompt);
    promptRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    promptRect.SetAnchoredPosition({0.0f, 320.0f});
    auto& promptImage = prompt.AddComponent<engine::UiImage>();
    promptImage.SetSprite(UiArt::Get(UiArt::Picture::RoundedPanel));
    promptImage.SetColor(kit.accent);
    promptImage.SetRaycastTarget(false);
    // On a wide screen the banner and the prompt stand in a column right of the house, which
    // keeps the screen's height.
    banner.AddComponent<LandscapeAnchors>().Configure({kWideColumn, 1.0f}, {kWideColumn, 1.0f});
    prompt.AddComponent<LandscapeAnchors>().Configure({kWideColumn, 0.0f}, {kWideColumn, 0.0f});
    engine::GameObject& promptText =
        ScreenWidgets::Child(prompt.transform(), "Label", {0, 0}, {780.0f, 130.0f});
    ScreenWidgets::Label(promptText, kit.bold, "Tap the house to start", 60.0f, kit.onAccent);

    // Over the touch area, so that it takes its own taps.
    const ScreenWidgets::LabelledButton house =
        ScreenWidgets::Button(root.transform(), kit, "MetaHouseButton", "My house", kit.secondary,
                              {190.0f, 110.0f}, {320.0f, 140.0f}, 50.0f);
    engine::RectTransform& houseRect = engine::RectTransform::Of(house.button->gameObject());
    houseRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    houseRect.SetAnchoredPosition({190.0f, 110.0f});

    tapHandler.SetButtonTransform(&prompt.transform());
    tapHandler.SetMaxScaleText(kPromptMaxScale);
    view.Hide(false);
    return {&view, &levelLabel, &tapHandler, &promptRect, house.button};
}

}  // namespace game
