/*
 * Builds two separate things under one canvas: a small notice with its own View and SaveNotice,
 * and an opaque full screen with its own View and SaveProblemPanel. Each component is handed its
 * view and an empty message text, so the two can be shown independently. The full screen's buttons
 * call Retry and StartNewGame on its panel. Both views are hidden as the last step of their
 * building.
 */
#include "game/Scene/Screens/SaveProblemScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/View.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/SaveNotice.h"
#include "game/UI/Common/SaveProblemPanel.h"
#include "game/UI/Common/UiArt.h"

namespace game {
namespace {

using engine::Vector2;
using W = ScreenWidgets;

constexpr Vector2 kNoticeSize{960.0f, 230.0f};
constexpr Vector2 kNoticeAnchor{0.5f, 0.86f};
constexpr engine::Color kNoticeFill{0.3f, 0.25f, 0.35f, 0.85f};

// Neither the background picture nor the label takes touches, so the notice does not block what
// lies under it.
SaveNotice& BuildNotice(engine::Transform& canvas, const ScreenKit& kit) {
    engine::GameObject& root = W::Child(canvas, "SaveNotice", {0.0f, 0.0f}, kNoticeSize);
    engine::RectTransform& rect = engine::RectTransform::Of(root);
    // Both anchors on one point keep the size fixed at 960 by 230, centred at 86% of the canvas
    // height.
    rect.SetAnchors(kNoticeAnchor, kNoticeAnchor);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    W::Picture(root, UiArt::Picture::RoundedPanel, kNoticeFill, false);
    auto& view = root.AddComponent<engine::View>();
    engine::Text& message = W::Label(
        W::Child(root.transform(), "Message", {0.0f, 0.0f}, kNoticeSize - Vector2{60.0f, 30.0f}),
        kit.regular, "", 44.0f, kit.onAccent);
    message.SetWordWrapping(true);
    auto& notice = root.AddComponent<SaveNotice>();
    notice.SetView(&view);
    notice.SetMessage(&message);
    view.Hide(false);
    return notice;
}

}  // namespace

SaveProblemScreen BuildSaveProblemScreen(engine::Transform& canvas, const ScreenKit& kit) {
    SaveNotice& notice = BuildNotice(canvas, kit);

    engine::GameObject& root = W::Child(canvas, "SaveProblemScreen", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(root).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Opaque: nothing of the game shows or takes a touch until the player has chosen.
    root.AddComponent<engine::UiImage>().SetColor({0.96f, 0.91f, 0.84f, 1.0f});
    auto& view = root.AddComponent<engine::View>();

    engine::GameObject& panelObject =
        W::Child(root.transform(), "Panel", {0.0f, 0.0f}, {900.0f, 1100.0f});
    // Not a touch target itself, since the opaque image of the root already covers the whole
    // screen behind it.
    W::Picture(panelObject, UiArt::Picture::RoundedPanel, kit.panel, false);
    engine::Transform& panel = panelObject.transform();
    W::Label(W::Child(panel, "Title", {0.0f, 410.0f}, {800.0f, 130.0f}), kit.bold, "Your progress",
             84.0f, kit.ink);
    engine::Text& message = W::Label(W::Child(panel, "Message", {0.0f, 110.0f}, {760.0f, 420.0f}),
                                     kit.regular, "", 50.0f, kit.ink);
    message.SetWordWrapping(true);
    // Retry is the taller, accented button; starting anew is lower and in the secondary colour.
    // They span -305 to -155 and -470 to -350, so 45 separates them.
    const W::LabelledButton retry = W::Button(panel, kit, "Retry", "Try again", kit.accent,
                                              {0.0f, -230.0f}, {640.0f, 150.0f}, 64.0f);
    const W::LabelledButton newGame = W::Button(panel, kit, "NewGame", "New game", kit.secondary,
                                                {0.0f, -410.0f}, {640.0f, 120.0f}, 52.0f);
    auto& problem = root.AddComponent<SaveProblemPanel>();
    problem.SetView(&view);
    problem.SetMessage(&message);
    SaveProblemPanel* handler = &problem;
    retry.button->AddOnClickListener([handler] { handler->Retry(); });
    newGame.button->AddOnClickListener([handler] { handler->StartNewGame(); });
    view.Hide(false);
    // The views are not returned; the two components hold the only links to them handed out here.
    return {&problem, retry.button, newGame.button, &notice};
}

}  // namespace game
