/*
 * Builds a hidden tree of interface objects: a root with the view, a clear touch area that fills
 * it, and a captioned pill and a spinner inside that area. The caption goes to the prompt
 * component and the root's view to the spinner before the view is hidden. The caller gets plain
 * pointers to components on these objects, good only while the objects exist.
 */
#include "game/Scene/Screens/StartPromptScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/View.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/LoadingAnimation.h"
#include "game/UI/Common/UiArt.h"
#include "game/UI/InGame/TapToStartPlayUI.h"

namespace game {
namespace {

using engine::Vector2;
using W = ScreenWidgets;

constexpr float kCaptionSize = 88.0f;
constexpr Vector2 kPillSize{720.0f, 170.0f};
constexpr float kSpinnerSize = 120.0f;
constexpr float kMaxScaleText = 1.1f;
constexpr engine::Color kPill{0.3f, 0.25f, 0.35f, 0.55f};

// Both anchors meet at one point, a share of the parent's size, and the offset is zero, so that
// point alone places the object. On a parent 1920 units high, 0.24 puts the pill about 461 units
// up and 0.12 puts the spinner about 230 up, which leaves them clear of each other.
engine::RectTransform& AnchorAt(engine::GameObject& object, Vector2 point) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(point, point);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

}  // namespace

StartPromptScreen BuildStartPromptScreen(engine::Transform& canvas, const ScreenKit& kit) {
    engine::GameObject& root = W::Child(canvas, "StartPrompt", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(root).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto& view = root.AddComponent<engine::View>();

    // The whole screen takes the tap: a clear image is enough to be hit.
    engine::GameObject& area = W::Child(root.transform(), "TapArea", {0.0f, 0.0f}, {0.0f, 0.0f});
    // With the anchors at opposite corners, the zero size means no margin, so the area follows its
    // parent's size.
    engine::RectTransform::Of(area).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    area.AddComponent<engine::UiImage>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});

    engine::GameObject& pill = W::Child(area.transform(), "Pill", {0.0f, 0.0f}, kPillSize);
    AnchorAt(pill, {0.5f, 0.24f});
    auto& pillImage = pill.AddComponent<engine::UiImage>();
    pillImage.SetSprite(UiArt::Get(UiArt::Picture::RoundedPanel));
    pillImage.SetColor(kPill);
    // The pill lies over the touch area; leaving it out of the hit test lets a tap on it land on
    // the area.
    pillImage.SetRaycastTarget(false);
    engine::Text& caption = W::Label(W::Child(pill.transform(), "Caption", {0.0f, 0.0f}, kPillSize),
                                     kit.bold, "Tap to start", kCaptionSize, kit.onAccent);

    engine::GameObject& spinnerObject =
        W::Child(area.transform(), "Spinner", {0.0f, 0.0f}, {kSpinnerSize, kSpinnerSize});
    AnchorAt(spinnerObject, {0.5f, 0.12f});
    auto& spinnerImage = spinnerObject.AddComponent<engine::UiImage>();
    spinnerImage.SetSprite(UiArt::Get(UiArt::Picture::Rotation));
    spinnerImage.SetColor(kit.accent);
    spinnerImage.SetRaycastTarget(false);
    auto& spinner = spinnerObject.AddComponent<LoadingAnimation>();
    spinner.SetView(&view);

    auto& prompt = area.AddComponent<TapToStartPlayUI>();
    prompt.SetText(&caption);
    prompt.SetMaxScaleText(kMaxScaleText);

    view.Hide(false);
    return {&view, &prompt, &caption, &spinner};
}

}  // namespace game
