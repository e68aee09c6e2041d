/*
 * Builds the style picker: a band along the bottom edge with a title and a scrolling list, and the
 * template for one entry of that list. Within the band, a viewport with the scroll rect holds a
 * content object with the DesignPanel; the panel gets the template and the scroll rect, and the
 * caller gets the same template back. Running the template makes one entry with its own images,
 * lock and refusal label, and passes them to its DesignPreviewUI. Children are made from back to
 * front, as later ones draw over earlier ones.
 */
#include "game/Scene/Screens/DesignScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/View.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/LandscapeAnchors.h"
#include "game/UI/Common/UiArt.h"
#include "game/UI/InGame/DesignPanel.h"
#include "game/UI/InGame/DesignPreviewUI.h"

namespace game {
namespace {

using engine::Vector2;
using W = ScreenWidgets;

constexpr Vector2 kEntrySize{240.0f, 300.0f};
constexpr float kFrameWidth = 12.0f;
// Two halves 118 tall, centred 61 above and below the middle, leave a gap of 4 between them: each
// starts 61 - 59 = 2 from the middle.
constexpr Vector2 kHalfSize{184.0f, 118.0f};
constexpr float kHalfOffset = 61.0f;
constexpr float kBandHeight = 440.0f;
constexpr float kTitleHeight = 100.0f;
constexpr float kTitleSize = 52.0f;
constexpr float kPriceSize = 48.0f;
constexpr float kRefusalSize = 48.0f;
constexpr engine::Color kShade{0.18f, 0.14f, 0.22f, 0.6f};
constexpr engine::Color kRefusal{0.86f, 0.36f, 0.38f, 1.0f};
constexpr engine::Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

// Only the anchors change. The size and position given at creation stay and now count as
// differences from the parent's rectangle, so a zero size fills it exactly.
engine::RectTransform& Stretch(engine::GameObject& object) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    return rect;
}

engine::GameObject& BuildPreview(engine::Scene& scene, const ScreenKit& kit) {
    engine::GameObject& root = scene.CreateGameObject("DesignPreview");
    engine::RectTransform::Of(root).SetSizeDelta(kEntrySize);
    engine::Transform& entry = root.transform();
    auto& preview = root.AddComponent<DesignPreviewUI>();
    // For the keyboard's focus; the entry's own tap handling stays as it is.
    root.AddComponent<engine::Button>();

    // A filled panel, not an outline: the card drawn over it is 24 smaller each way (216 by 276),
    // so a rim of 12 stays visible.
    engine::UiImage& frame = W::Picture(W::Child(entry, "SelectBorder", {0.0f, 0.0f}, kEntrySize),
                                        UiArt::Picture::RoundedPanel, kit.accent, false);
    const Vector2 cardSize = kEntrySize - Vector2(2.0f * kFrameWidth);
    // The card is what a finger hits; everything on it lets the touch through to it.
    W::Picture(W::Child(entry, "Card", {0.0f, 0.0f}, cardSize), UiArt::Picture::RoundedPanel,
               kit.panel, true);
    engine::UiImage& top = W::Picture(W::Child(entry, "Top", {0.0f, kHalfOffset}, kHalfSize),
                                      UiArt::Picture::RoundedPanel, {}, false);
    engine::UiImage& bottom = W::Picture(W::Child(entry, "Bottom", {0.0f, -kHalfOffset}, kHalfSize),
                                         UiArt::Picture::RoundedPanel, {}, false);

    engine::GameObject& lockObject = W::Child(entry, "Lock", {0.0f, 0.0f}, cardSize);
    auto& lock = lockObject.AddComponent<engine::CanvasGroup>();
    // The lock covers the whole card, so it must let touches through, or a locked entry could no
    // longer be tapped.
    lock.SetBlocksRaycasts(false);
    W::Picture(W::Child(lockObject.transform(), "Shade", {0.0f, 0.0f}, cardSize),
               UiArt::Picture::RoundedPanel, kShade, false);
    engine::GameObject& lockIcon =
        W::Child(lockObject.transform(), "LockIcon", {0.0f, 36.0f}, {104.0f, 104.0f});
    W::Picture(lockIcon, UiArt::Picture::Lock, kit.onAccent, false);
    W::Picture(W::Child(lockObject.transform(), "Coin", {-62.0f, -78.0f}, {60.0f, 60.0f}),
               UiArt::Picture::Coin, {}, false);
    engine::Text& price =
        W::Label(W::Child(lockObject.transform(), "Price", {30.0f, -78.0f}, {130.0f, 70.0f}),
                 kit.bold, "0", kPriceSize, kit.onAccent);

    // On the card, not wider: an entry at the list's edge would have it cut off.
    const Vector2 refusalSize{cardSize.x, cardSize.y * 0.5f};
    engine::GameObject& refusalObject =
        W::Child(entry, "NotEnoughCoins", {0.0f, 0.0f}, refusalSize);
    auto& refusal = refusalObject.AddComponent<engine::CanvasGroup>();
    // Invisible through its alpha, not deactivated, and made last so that it draws over the lock
    // as well.
    refusal.SetAlpha(0.0f);
    refusal.SetBlocksRaycasts(false);
    W::Picture(refusalObject, UiArt::Picture::RoundedPanel, kRefusal, false);
    W::Label(W::Child(refusalObject.transform(), "Label", {0.0f, 0.0f},
                      refusalSize - Vector2{2.0f * kFrameWidth}),
             kit.bold, "Not enough coins", kRefusalSize, kit.onAccent)
        .SetWordWrapping(true);

    preview.SetSelectBorder(&frame);
    preview.SetTopColor(&top);
    preview.SetBottomColor(&bottom);
    preview.SetLockCanvasGroup(&lock);
    preview.SetPriceText(&price);
    preview.SetLockIcon(&lockIcon.transform());
    preview.SetRefusalLabel(&refusal);
    return root;
}

}  // namespace

engine::Template DesignPreviewTemplate(const ScreenKit& kit) {
    // The kit is captured by value because the template is run later, when the caller's reference
    // may no longer be valid.
    return [kit](engine::Scene& scene) -> engine::GameObject& { return BuildPreview(scene, kit); };
}

DesignScreen BuildDesignScreen(engine::Transform& canvas, const ScreenKit& kit) {
    engine::GameObject& root = W::Child(canvas, "DesignScreen", {0.0f, 0.0f}, {0.0f, 0.0f});
    Stretch(root);
    auto& view = root.AddComponent<engine::View>();

    engine::GameObject& band = W::Child(root.transform(), "DesignList", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform& listParent = engine::RectTransform::Of(band);
    listParent.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // The pivot on the bottom edge lets (0, 0) rest the band on the screen's edge; with a middle
    // pivot, half of its 440 would hang below.
    listParent.SetPivot({0.5f, 0.0f});
    listParent.SetSizeDelta({0.0f, kBandHeight});
    listParent.SetAnchoredPosition({0.0f, 0.0f});
    // On a wide screen the list takes the right half, and the room the left.
    band.AddComponent<LandscapeAnchors>().Configure({0.5f, 0.0f}, {1.0f, 0.0f});
    // The backdrop runs on below the screen's edge, so only its upper corners show rounded.
    engine::GameObject& backdrop =
        W::Child(band.transform(), "Backdrop", {0.0f, -60.0f}, {0.0f, 120.0f});
    // Stretched, the backdrop is 440 + 120 = 560 tall and its middle is 60 lower, so its top meets
    // the band's top and the extra 120 all lies below.
    Stretch(backdrop);
    W::Picture(backdrop, UiArt::Picture::RoundedPanel, kit.panel, true);

    engine::GameObject& title =
        W::Child(band.transform(), "Title", {0.0f, -kTitleHeight / 2.0f}, {900.0f, kTitleHeight});
    engine::RectTransform& titleRect = engine::RectTransform::Of(title);
    titleRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    titleRect.SetAnchoredPosition({0.0f, -kTitleHeight / 2.0f});
    W::Label(title, kit.bold, "Pick a style", kTitleSize, kit.ink);

    engine::GameObject& viewport =
        W::Child(band.transform(), "Viewport", {0.0f, -kTitleHeight / 2.0f}, {0.0f, -kTitleHeight});
    // The title's 100 comes off the height, and the middle moves down by half of that, so the
    // viewport fills the lower 340 of the band, enough for entries 300 tall.
    Stretch(viewport);
    // Clear, but touchable: a drag between two entries scrolls too.
    W::Picture(viewport, UiArt::Picture::RoundedPanel, kClear, true);
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();

    engine::GameObject& content =
        W::Child(viewport.transform(), "Content", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform& contentRect = engine::RectTransform::Of(content);
    contentRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    // The content starts with no width; held at its left edge, it grows to the right when a width
    // is set.
    contentRect.SetPivot({0.0f, 0.5f});
    contentRect.SetAnchoredPosition({0.0f, 0.0f});
    scroll.SetContent(&contentRect);
    auto& panel = content.AddComponent<DesignPanel>();
    engine::Template preview = DesignPreviewTemplate(kit);
    // Must come before the return, which moves the template out of this variable.
    panel.SetPreviewPrefab(preview);
    panel.SetScrollRect(&scroll);

    view.Hide(false);
    return {&view, &listParent, &panel, &scroll, std::move(preview)};
}

}  // namespace game
