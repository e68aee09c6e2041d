/*
 * Builds the full-screen consent page: a root stretched over the canvas, a fixed 900 by 1240 panel
 * in its middle, and on it a title, a text and three buttons. Each object is created under its
 * parent's transform, so the building runs from the root inwards. No listener is added here: the
 * caller gets the hidden view and the three buttons, wires them and decides when to show the page.
 */
#include "game/Scene/Screens/ConsentScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/View.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/UiArt.h"

namespace game {

ConsentScreen BuildConsentScreen(engine::Transform& canvas, const ScreenKit& kit) {
    using W = ScreenWidgets;
    engine::GameObject& root = W::Child(canvas, "ConsentScreen", {0.0f, 0.0f}, {0.0f, 0.0f});
    // With the anchors in opposite corners, the zero size means no difference from the canvas's
    // size, so the root covers it at any resolution.
    engine::RectTransform::Of(root).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Opaque: nothing of the game shows or takes a touch before consent.
    root.AddComponent<engine::UiImage>().SetColor({0.96f, 0.91f, 0.84f, 1.0f});
    auto& view = root.AddComponent<engine::View>();

    engine::GameObject& panelObject =
        W::Child(root.transform(), "Panel", {0.0f, 0.0f}, {900.0f, 1240.0f});
    auto& panelImage = panelObject.AddComponent<engine::UiImage>();
    panelImage.SetSprite(UiArt::Get(UiArt::Picture::RoundedPanel));
    panelImage.SetColor(kit.panel);
    engine::Transform& panel = panelObject.transform();

    W::Label(W::Child(panel, "Title", {0.0f, 480.0f}, {800.0f, 130.0f}), kit.bold,
             "Welcome to Nook", 84.0f, kit.ink);
    engine::Text& body = W::Label(
        W::Child(panel, "Body", {0.0f, 170.0f}, {760.0f, 440.0f}), kit.regular,
        "Nook keeps your progress on this device and can show short videos you choose to "
        "watch for extra coins. Please read our privacy policy and terms, then accept them "
        "to start decorating.",
        50.0f, kit.ink);
    body.SetWordWrapping(true);

    const W::LabelledButton privacy =
        W::Button(panel, kit, "PrivacyLink", "Privacy policy", kit.secondary, {0.0f, -125.0f},
                  {640.0f, 140.0f}, 52.0f);
    const W::LabelledButton terms =
        W::Button(panel, kit, "TermsLink", "Terms of use", kit.secondary, {0.0f, -280.0f},
                  {640.0f, 140.0f}, 52.0f);
    const W::LabelledButton accept = W::Button(panel, kit, "Accept", "Accept", kit.accent,
                                               {0.0f, -470.0f}, {640.0f, 150.0f}, 64.0f);
    view.Hide(false);
    // The values follow the field order of ConsentScreen; the three buttons share a type, so a
    // swapped pair would still compile.
    return {&view, accept.button, privacy.button, terms.button};
}

}  // namespace game
