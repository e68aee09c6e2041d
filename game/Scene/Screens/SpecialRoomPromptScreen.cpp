/*
 * Builds a caption on a translucent pill, placed at a share of the screen's height, under a
 * full-screen root that carries the View. Neither the root nor the pill or caption is a target for
 * the pointer, which is what leaves the room beneath touchable while the prompt is up.
 */
#include "game/Scene/Screens/SpecialRoomPromptScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/UiArt.h"

namespace game {
namespace {

using engine::Vector2;
using W = ScreenWidgets;

constexpr float kCaptionSize = 80.0f;
constexpr Vector2 kPillSize{720.0f, 170.0f};
// A share of the parent's size: on a screen 1920 high, 0.2 puts the pill's middle 384 above the
// bottom edge, so it covers 299 to 469.
constexpr Vector2 kPillAnchor{0.5f, 0.2f};
constexpr engine::Color kPill{0.3f, 0.25f, 0.35f, 0.55f};

}  // namespace

SpecialRoomPromptScreen BuildSpecialRoomPromptScreen(engine::Transform& canvas,
                                                     const ScreenKit& kit) {
    engine::GameObject& root = W::Child(canvas, "SpecialRoomPrompt", {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(root).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto& view = root.AddComponent<engine::View>();

    engine::GameObject& pill = W::Child(root.transform(), "Pill", {0.0f, 0.0f}, kPillSize);
    engine::RectTransform& rect = engine::RectTransform::Of(pill);
    rect.SetAnchors(kPillAnchor, kPillAnchor);
    // With both anchors on the same point, an offset of zero centres the pill exactly there.
    rect.SetAnchoredPosition({0.0f, 0.0f});
    W::Picture(pill, UiArt::Picture::RoundedPanel, kPill, false);
    W::Label(W::Child(pill.transform(), "Caption", {0.0f, 0.0f}, kPillSize), kit.bold,
             "Tap the room", kCaptionSize, kit.onAccent);

    view.Hide(false);
    return {&view};
}

}  // namespace game
