#include "game/Scene/Screens/ScreenWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/Scene/ScreenKit.h"
#include "game/UI/Common/UiArt.h"

namespace game {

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
    label.SetWordWrapping(false);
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

}  // namespace game
