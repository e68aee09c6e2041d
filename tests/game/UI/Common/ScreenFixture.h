#pragma once

#include <array>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/ScreenKit.h"

namespace game {

// A 540 x 960 phone screen with an event system and a screen canvas for a builder to fill, and
// a finger that taps what the builder made, where a player would see it.
class ScreenFixture {
public:
    static constexpr float kFrame = 0.05f;

    explicit ScreenFixture(engine::Application& app) : _app(app) {
        app.SetScreenSize({540, 960});
        engine::Scene& scene = app.GetScene();
        scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        _canvas = &canvas.AddComponent<engine::Canvas>();
        kit.regular = engine::Font::Load(NOOK_FONT_DIR "/Comfortaa-Regular.ttf");
        kit.bold = engine::Font::Load(NOOK_FONT_DIR "/Comfortaa-Bold.ttf");
    }

    [[nodiscard]] engine::Transform& Canvas() const { return _canvas->transform(); }

    // The middle of an element on the screen, in pixels.
    [[nodiscard]] engine::Vector2 CentreOf(const engine::Component& element) const {
        _canvas->Rebuild();
        const std::array<engine::Vector3, 4> corners =
            engine::RectTransform::Of(element.gameObject()).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    }

    // A quick tap: down in one frame, up in the next.
    void Tap(engine::Vector2 at) {
        _app.Input().PointerDown(at);
        _app.Step(kFrame);
        _app.Input().PointerUp(at);
        _app.Step(kFrame);
    }
    void Tap(const engine::Component& element) { Tap(CentreOf(element)); }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) _app.Step(kFrame);
    }

    ScreenKit kit;

private:
    engine::Application& _app;
    engine::Canvas* _canvas{nullptr};
};

}  // namespace game
