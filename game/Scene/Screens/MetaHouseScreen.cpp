/*
 * Builds the interface laid over the row of rooms, as two separate trees under the canvas: one
 * with the title and the back button, the other with the coin counter. Each has a stretched root
 * and a view of its own, so either can be shown without the other. Both are handed back hidden,
 * and the back button gets no listener here.
 */
#include "game/Scene/Screens/MetaHouseScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/UiArt.h"
#include "game/UI/InGame/CoinsUI.h"

namespace game {
namespace {

using engine::Vector2;
using W = ScreenWidgets;

constexpr float kMargin = 40.0f;
constexpr float kTopMargin = 48.0f;
constexpr Vector2 kBackSize{230.0f, 140.0f};
constexpr float kBackTextSize = 56.0f;
constexpr Vector2 kTitleSize{520.0f, 150.0f};
constexpr float kTitleTextSize = 72.0f;
constexpr float kRowGap = 24.0f;

}  // namespace

MetaHouseScreen BuildMetaHouseScreen(engine::Transform& canvas, const ScreenKit& kit) {
    engine::GameObject& root = W::Child(canvas, "MetaHouseScreen", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(root).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto& view = root.AddComponent<engine::View>();

    // The title's panel is not a touch target, so a room seen through its corners still opens.
    engine::GameObject& titleObject = W::Child(root.transform(), "Title", {0.0f, 0.0f}, kTitleSize);
    engine::RectTransform& titleRect = engine::RectTransform::Of(titleObject);
    titleRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    titleRect.SetPivot({0.5f, 1.0f});
    titleRect.SetAnchoredPosition({0.0f, -kTopMargin});
    W::Picture(titleObject, UiArt::Picture::RoundedPanel, kit.panel, false);
    engine::GameObject& caption =
        W::Child(titleObject.transform(), "Caption", {0.0f, 0.0f}, kTitleSize);
    engine::Text& title = W::Label(caption, kit.bold, "My house", kTitleTextSize, kit.ink);

    const W::LabelledButton back = W::Button(root.transform(), kit, "Back", "Back", kit.secondary,
                                             {0.0f, 0.0f}, kBackSize, kBackTextSize);
    engine::RectTransform& backRect = engine::RectTransform::Of(back.button->gameObject());
    backRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    backRect.SetPivot({0.0f, 1.0f});
    // Centres the shorter button on the title's height: -48 - (150 - 140) / 2 = -53 from the top
    // edge.
    backRect.SetAnchoredPosition({kMargin, -kTopMargin - (kTitleSize.y - kBackSize.y) / 2.0f});

    // A child of the canvas, not of the screen's root: under the root the coins would vanish along
    // with its view.
    engine::GameObject& coinsRoot = W::Child(canvas, "MetaHouseCoins", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(coinsRoot).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto& coinsView = coinsRoot.AddComponent<engine::View>();
    // The counter's top is 48 + 150 + 24 = 222 below the screen's edge, clear of the title.
    CoinsUI& coins =
        *W::Coins(coinsRoot.transform(), kit, {-kMargin, -kTopMargin - kTitleSize.y - kRowGap})
             .coins;

    // The two roots are siblings, so hiding one view leaves the other as it was.
    view.Hide(false);
    coinsView.Hide(false);
    return {&view, back.button, &title, &coinsView, &coins};
}

}  // namespace game
