#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "game/UI/Common/UiArt.h"

namespace engine {
class Button;
class Font;
class RectTransform;
class GameObject;
class Text;
class Transform;
class UiImage;
}  // namespace engine

namespace game {

class CoinsUI;
struct ScreenKit;

// The few building blocks every screen is made of, so screens share one look.
class ScreenWidgets {
public:
    struct LabelledButton {
        engine::Button* button;
        engine::Text* label;
    };

    struct CoinCounter {
        engine::RectTransform* panel;
        // Where flying coins land.
        engine::RectTransform* icon;
        CoinsUI* coins;
    };

    // The coin counter's panel.
    static constexpr engine::Vector2 kCoinsSize{330.0f, 120.0f};

    ScreenWidgets() = delete;

    // An empty element of `size` at `position` from its anchors (the parent's centre).
    static engine::GameObject& Child(engine::Transform& parent, const std::string& name,
                                     engine::Vector2 position, engine::Vector2 size);
    // A centred, unwrapped text that lets touches through.
    static engine::Text& Label(engine::GameObject& object, std::shared_ptr<engine::Font> font,
                               std::string text, float size, engine::Color color);
    // One of the interface's pictures, tinted; `touchable` makes it a target for the pointer.
    static engine::UiImage& Picture(engine::GameObject& object, UiArt::Picture picture,
                                    engine::Color color, bool touchable);
    // A rounded button of `color` with a centred caption in the kit's bold face.
    static LabelledButton Button(engine::Transform& parent, const ScreenKit& kit,
                                 const std::string& name, const std::string& text,
                                 engine::Color color, engine::Vector2 position,
                                 engine::Vector2 size, float textSize);
    // The coin balance: a coin and the amount on a panel, pinned by its top-right corner at
    // `position` from the parent's top-right corner.
    static CoinCounter Coins(engine::Transform& parent, const ScreenKit& kit,
                             engine::Vector2 position);
};

}  // namespace game
