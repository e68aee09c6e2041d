/*
 * Builds the world-space button that adds a room to the house. The returned template makes a small
 * canvas with the AddNewRoom component on its root, puts a round button at the top and a caption
 * at the bottom, and routes a click on the button to that component. Sizes are in canvas units
 * throughout; the root's scale alone turns them into world units.
 */
#include "game/Scene/Screens/AddRoomControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/UI/Common/UiArt.h"
#include "game/UI/Meta/AddNewRoom.h"

namespace game {
namespace {

using engine::Vector2;
using W = ScreenWidgets;

// Canvas units; kWorldPerUnit turns them into world units.
constexpr Vector2 kCanvasSize{300.0f, 330.0f};
// The canvas of 300 by 330 units becomes 1.2 by 1.32 world units.
constexpr float kWorldPerUnit = 1.0f / 250.0f;
// Glyph pixels per canvas unit: sharp at the close range the house is seen from.
constexpr float kGlyphPixelsPerUnit = 1.5f;
constexpr float kButtonSize = 200.0f;
constexpr float kPlusTextSize = 150.0f;
constexpr Vector2 kCaptionSize{300.0f, 90.0f};
constexpr float kCaptionTextSize = 52.0f;

}  // namespace

engine::Template MakeAddRoomControl(const ScreenKit& kit) {
    // The kit is captured by value, so the template can run after the caller's kit is gone; the
    // copy shares ownership of the fonts.
    return [kit](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateGameObject("AddRoomControl");
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
        canvas.SetDynamicPixelsPerUnit(kGlyphPixelsPerUnit);
        engine::RectTransform& rect = engine::RectTransform::Of(root);
        rect.SetSizeDelta(kCanvasSize);
        rect.SetPivot({0.5f, 0.0f});
        root.transform().SetLocalScale(engine::Vector3(kWorldPerUnit));
        auto& addNewRoom = root.AddComponent<AddNewRoom>();

        // Positions count from the canvas's middle: a centre at 165 - 100 = 65 puts the button's
        // top on the canvas's top edge.
        const float buttonY = kCanvasSize.y / 2.0f - kButtonSize / 2.0f;
        engine::GameObject& buttonObject = W::Child(root.transform(), "AddRoomButton",
                                                    {0.0f, buttonY}, {kButtonSize, kButtonSize});
        W::Picture(buttonObject, UiArt::Picture::Circle, kit.accent, true);
        auto& button = buttonObject.AddComponent<engine::Button>();
        engine::GameObject& plus =
            W::Child(buttonObject.transform(), "Plus", {0.0f, 0.0f}, {kButtonSize, kButtonSize});
        W::Label(plus, kit.bold, "+", kPlusTextSize, kit.onAccent);

        // A centre at -165 + 45 = -120 rests the caption on the bottom edge. It reaches up to -75,
        // which leaves 40 units to the button's lower edge at -35.
        const float captionY = -kCanvasSize.y / 2.0f + kCaptionSize.y / 2.0f;
        engine::GameObject& caption =
            W::Child(root.transform(), "Caption", {0.0f, captionY}, kCaptionSize);
        W::Picture(caption, UiArt::Picture::RoundedPanel, kit.panel, false);
        engine::GameObject& captionText =
            W::Child(caption.transform(), "Text", {0.0f, 0.0f}, kCaptionSize);
        W::Label(captionText, kit.bold, "Add room", kCaptionTextSize, kit.ink);

        AddNewRoom* target = &addNewRoom;
        button.AddOnClickListener([target] { target->AddNewRoomButton(); });
        return root;
    };
}

}  // namespace game
