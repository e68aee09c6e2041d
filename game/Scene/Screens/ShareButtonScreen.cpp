#include "game/Scene/Screens/ShareButtonScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/ScreenshotButton.h"
#include "game/UI/Common/UiArt.h"

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 kButtonSize{420.0f, 150.0f};
constexpr Vector2 kIconSize{96.0f, 96.0f};
// Room for a folder's path on lines of its own, read as body text.
constexpr Vector2 kNoticeSize{1000.0f, 170.0f};
constexpr float kNoticeTextSize = 44.0f;

engine::Text& NoticeLabel(engine::GameObject& holder, const ScreenKit& kit) {
    // Where the button was: a used button is gone until the next level.
    engine::GameObject& object =
        ScreenWidgets::Child(holder.transform(), "Notice", {0.0f, 0.0f}, kNoticeSize);
    engine::Text& label = ScreenWidgets::Label(object, kit.bold, "", kNoticeTextSize, kit.ink);
    label.SetWordWrapping(true);
    label.SetMinimumScale(0.9f);
    return label;
}

}  // namespace

ShareButtonScreen BuildShareButtonScreen(engine::Transform& parent, const ScreenKit& kit,
                                         engine::View& levelNameView, engine::View& winUIView,
                                         const ShareButtonPlacement& placement) {
    // The holder stays active while the button inside it comes and goes, so that it keeps
    // hearing when a level loads.
    engine::GameObject& holder =
        ScreenWidgets::Child(parent, "ShareButton", placement.position, kButtonSize);
    // Equal anchors pin the holder to one point and keep its own size. The default anchor is the
    // middle of the bottom edge, so a y of 200 and a height of 150 cover 125 to 275 above it.
    engine::RectTransform::Of(holder).SetAnchors(placement.anchor, placement.anchor);

    engine::GameObject& object =
        ScreenWidgets::Child(holder.transform(), "Button", {0.0f, 0.0f}, kButtonSize);
    object.AddComponent<engine::CanvasGroup>();
    auto& background = object.AddComponent<engine::UiImage>();
    background.SetSprite(UiArt::Get(UiArt::Picture::RoundedPanel));
    background.SetColor(kit.accent);
    auto& button = object.AddComponent<engine::Button>();

    // Icon and caption share the button's 420 units: the icon spans -168 to -72 from the centre,
    // and the caption's box is shifted right by 50 to make room.
    auto& icon = ScreenWidgets::Child(object.transform(), "Icon", {-120.0f, 0.0f}, kIconSize)
                     .AddComponent<engine::UiImage>();
    icon.SetSprite(UiArt::Get(UiArt::Picture::Share));
    icon.SetColor(kit.onAccent);
    // The background image is then what a touch hits, also when the finger lands on the icon.
    icon.SetRaycastTarget(false);

    ScreenWidgets::Label(
        ScreenWidgets::Child(object.transform(), "Label", {50.0f, 0.0f}, {260.0f, kButtonSize.y}),
        kit.bold, "Share", 56.0f, kit.onAccent);

    // Not inside the button, so it stays when the used button goes.
    engine::Text& notice = NoticeLabel(holder, kit);
    auto& screenshot = holder.AddComponent<ScreenshotButton>();
    screenshot.SetNoticeLabel(&notice);
    screenshot.SetLevelNameView(&levelNameView);
    screenshot.SetWinUIView(&winUIView);
    ScreenshotButton* target = &screenshot;
    button.AddOnClickListener([target] { target->TakeSreenshot(); });
    return {&screenshot, &button, &notice};
}

}  // namespace game
