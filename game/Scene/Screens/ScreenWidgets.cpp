/*
 * Holds the building blocks the screens share: a positioned child object, a text, a sprite image,
 * and the button and coin counter composed from them. Child makes the object, then Label or
 * Picture adds a component to it, so each object takes its place in the hierarchy before it is
 * given any looks. Touch handling is settled here too: texts never take touches, and an image does
 * so only when the caller asks.
 */
#include "game/Scene/Screens/ScreenWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/Scene/ScreenKit.h"
#include "game/UI/Common/UiArt.h"
#include "game/UI/InGame/CoinsUI.h"

namespace game {

// Creates the object in the parent's own scene. The anchors and pivot are left as they come, so
// callers that pin or stretch the element set them afterwards. `size` is a size delta: it is the
// real size while the anchors coincide, but is added to the parent's span once they are pulled
// apart, which is why full-screen roots pass zero.
engine::GameObject& ScreenWidgets::Child(engine::Transform& parent, const std::string& name,
                                         engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = parent.gameObject().GetScene().CreateGameObject(name, &parent);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

engine::Text& ScreenWidgets::Label(engine::GameObject& object, std::shared_ptr<engine::Font> font,
                                   std::string text, float size, engine::Color color) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetFont(std::move(font));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetText(std::move(text));
    label.SetHorizontalAlignment(engine::Text::HorizontalAlignment::Center);
    label.SetVerticalAlignment(engine::Text::VerticalAlignment::Middle);
    // Long text stays on one line, so the caller must give a size and font size that fit its
    // words.
    label.SetWordWrapping(false);
    // A caption lies on top of its button's image; were it a touch target, it would catch the tap
    // first.
    label.SetRaycastTarget(false);
    return label;
}

engine::UiImage& ScreenWidgets::Picture(engine::GameObject& object, UiArt::Picture picture,
                                        engine::Color color, bool touchable) {
    auto& image = object.AddComponent<engine::UiImage>();
    image.SetSprite(UiArt::Get(picture));
    image.SetColor(color);
    image.SetRaycastTarget(touchable);
    return image;
}

// The rounded image is the touch target, and the caption, a child of the same size, stays centred
// on it. The label is returned as well, so that a screen can change the words later.
ScreenWidgets::LabelledButton ScreenWidgets::Button(engine::Transform& parent, const ScreenKit& kit,
                                                    const std::string& name,
                                                    const std::string& text, engine::Color color,
                                                    engine::Vector2 position, engine::Vector2 size,
                                                    float textSize) {
    engine::GameObject& object = Child(parent, name, position, size);
    Picture(object, UiArt::Picture::RoundedPanel, color, true);
    auto& button = object.AddComponent<engine::Button>();
    engine::GameObject& caption = Child(object.transform(), "Label", {0.0f, 0.0f}, size);
    engine::Text& label = Label(caption, kit.bold, text, textSize, kit.onAccent);
    return {&button, &label};
}

// `position` is the offset of the panel's top right corner from the parent's, so negative values
// move it inwards.
ScreenWidgets::CoinCounter ScreenWidgets::Coins(engine::Transform& parent, const ScreenKit& kit,
                                                engine::Vector2 position) {
    constexpr float kIconSize = 100.0f;
    constexpr float kTextSize = 64.0f;
    constexpr float kInset = 12.0f;
    // Anchors and pivot share one point, so `at` is the distance between the same point on the
    // element and on its parent. It replaces the zero position passed to Child; the size stays.
    auto pin = [](engine::GameObject& object, engine::Vector2 point, engine::Vector2 at) {
        engine::RectTransform& rect = engine::RectTransform::Of(object);
        rect.SetAnchors(point, point);
        rect.SetPivot(point);
        rect.SetAnchoredPosition(at);
        return &rect;
    };
    engine::GameObject& panel = Child(parent, "Coins", {0.0f, 0.0f}, kCoinsSize);
    engine::RectTransform* panelRect = pin(panel, {1.0f, 1.0f}, position);
    Picture(panel, UiArt::Picture::RoundedPanel, kit.panel, false);
    engine::GameObject& icon =
        Child(panel.transform(), "CoinIcon", {0.0f, 0.0f}, {kIconSize, kIconSize});
    engine::RectTransform* iconRect = pin(icon, {0.0f, 0.5f}, {kInset, 0.0f});
    Picture(icon, UiArt::Picture::Coin, {}, false);
    // Three insets: left of the icon, between icon and amount, and right of the amount. The label
    // is pinned to the right edge and the icon to the left, so they meet with exactly one inset
    // between them.
    const float labelWidth = kCoinsSize.x - kIconSize - 3.0f * kInset;
    engine::GameObject& label =
        Child(panel.transform(), "Amount", {0.0f, 0.0f}, {labelWidth, kCoinsSize.y});
    pin(label, {1.0f, 0.5f}, {-kInset, 0.0f});
    engine::Text& amount = Label(label, kit.bold, "0", kTextSize, kit.ink);
    // The counter's logic sits on the panel itself and writes to the amount, which shows "0" until
    // then.
    auto& coins = panel.AddComponent<CoinsUI>();
    coins.SetCoinsText(&amount);
    return {panelRect, iconRect, &coins};
}

}  // namespace game
