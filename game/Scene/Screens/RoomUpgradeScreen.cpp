/*
 * Assembles the room upgrade panel and connects it to a RoomUpgrade component that shares the root
 * with the View. The level and price texts are passed to that component, and the two buttons call
 * its OnUpgradeButton and HideUI. Positions inside the panel are measured from its centre and
 * derived from the size constants, so changing a size moves what depends on it. The view is hidden
 * last, after the listeners are attached.
 */
#include "game/Scene/Screens/RoomUpgradeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/LandscapeAnchors.h"
#include "game/UI/Common/UiArt.h"
#include "game/UI/Meta/RoomUpgrade.h"

namespace game {
namespace {

using engine::Vector2;
using W = ScreenWidgets;

constexpr float kMargin = 40.0f;
constexpr float kPanelHeight = 600.0f;
constexpr float kLevelTextSize = 84.0f;
constexpr float kPriceTextSize = 64.0f;
constexpr float kCaptionTextSize = 48.0f;
constexpr float kCoinSize = 96.0f;
constexpr float kCoinGap = 16.0f;
constexpr Vector2 kPriceSize{300.0f, 110.0f};
constexpr Vector2 kButtonSize{420.0f, 150.0f};
constexpr float kButtonTextSize = 60.0f;
constexpr float kButtonGap = 40.0f;

}  // namespace

RoomUpgradeScreen BuildRoomUpgradeScreen(engine::Transform& canvas, const ScreenKit& kit) {
    engine::GameObject& root = W::Child(canvas, "RoomUpgradeScreen", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(root).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto& view = root.AddComponent<engine::View>();
    auto& upgrade = root.AddComponent<RoomUpgrade>();

    // The panel takes the touches on it; the screen above it stays see-through.
    engine::GameObject& panelObject =
        W::Child(root.transform(), "Panel", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform& panel = engine::RectTransform::Of(panelObject);
    // Stretched across the bottom edge, so the width in the size delta below is added to the
    // screen's: -80 leaves a margin of 40 on each side, while the height stays 600.
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // With the pivot on the bottom edge, the anchored position lifts that edge, not the centre, 40
    // above the screen's bottom.
    panel.SetPivot({0.5f, 0.0f});
    panel.SetSizeDelta({-2.0f * kMargin, kPanelHeight});
    panel.SetAnchoredPosition({0.0f, kMargin});
    // On a wide screen the panel stands at the right, beside the room's close-up.
    panelObject.AddComponent<LandscapeAnchors>().Configure(
        {1.0f - RoomUpgradeScreen::kWideScreenShare, 0.0f}, {1.0f, 0.0f});
    W::Picture(panelObject, UiArt::Picture::RoundedPanel, kit.panel, true);
    engine::Transform& inside = panelObject.transform();

    engine::GameObject& levelObject = W::Child(inside, "Level", {0.0f, 200.0f}, {900.0f, 120.0f});
    engine::Text& levelText = W::Label(levelObject, kit.bold, "LEVEL 1", kLevelTextSize, kit.ink);

    engine::GameObject& captionObject =
        W::Child(inside, "PriceCaption", {0.0f, 90.0f}, {900.0f, 70.0f});
    W::Label(captionObject, kit.regular, "Next level", kCaptionTextSize, kit.ink);

    // The coin and the amount side by side, centred together.
    const float rowWidth = kCoinSize + kCoinGap + kPriceSize.x;
    // The row is 96 + 16 + 300 = 412 wide. The coin is centred at (96 - 412) / 2 = -158 and the
    // price box at (412 - 300) / 2 = 56, which leaves exactly the gap of 16 between them.
    engine::GameObject& coin =
        W::Child(inside, "CoinIcon", {(kCoinSize - rowWidth) / 2.0f, 0.0f}, {kCoinSize, kCoinSize});
    W::Picture(coin, UiArt::Picture::Coin, {}, false);
    engine::GameObject& priceObject =
        W::Child(inside, "Price", {(rowWidth - kPriceSize.x) / 2.0f, 0.0f}, kPriceSize);
    engine::Text& costText = W::Label(priceObject, kit.bold, "1000", kPriceTextSize, kit.ink);
    // Label centres its text; left alignment keeps the amount beside the coin however few digits
    // it has.
    costText.SetHorizontalAlignment(engine::Text::HorizontalAlignment::Left);

    // Here -300 + 40 + 75 + 20 = -165, so the buttons end 60 above the panel's lower edge.
    const float buttonY = -kPanelHeight / 2.0f + kMargin + kButtonSize.y / 2.0f + 20.0f;
    const float buttonX = (kButtonSize.x + kButtonGap) / 2.0f;
    const W::LabelledButton close = W::Button(inside, kit, "Close", "Close", kit.secondary,
                                              {-buttonX, buttonY}, kButtonSize, kButtonTextSize);
    const W::LabelledButton upgradeButton =
        W::Button(inside, kit, "Upgrade", "Upgrade", kit.accent, {buttonX, buttonY}, kButtonSize,
                  kButtonTextSize);

    upgrade.SetRoomLevelText(&levelText);
    upgrade.SetRoomUpgradeCostText(&costText);
    RoomUpgrade* target = &upgrade;
    upgradeButton.button->AddOnClickListener([target] { target->OnUpgradeButton(); });
    close.button->AddOnClickListener([target] { target->HideUI(); });

    view.Hide(false);
    // Filled by position: the upgrade button comes before the close button, though they were
    // created the other way round, and a swap of the two would still compile.
    return {&view, &upgrade, &panel, &levelText, &costText, upgradeButton.button, close.button};
}

}  // namespace game
