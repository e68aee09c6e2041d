/*
 * Checks that a Touchable panel takes a press for its own object and hides it from the world
 * input, yet adds no vertices to the canvas.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/RectTransform.h"
#include "game/Base/Touchable.h"

namespace game {
namespace {

struct TapCounter final : engine::Component, engine::PointerDownHandler {
    int taps{0};
    void OnPointerDown(const engine::PointerEventData&) override { ++taps; }
};

// A full-screen tap area, as the tap-to-start and tap-to-paint panels use it.
TEST(Touchable, EmptyItDrawsNothingYetCatchesTouchesForItsObject) {
    engine::Application app;
    app.SetScreenSize({540, 960});
    engine::Scene& scene = app.GetScene();
    scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& canvas = scene.CreateGameObject("Canvas").AddComponent<engine::Canvas>();
    engine::GameObject& panel = scene.CreateGameObject("TapPanel", &canvas.transform());
    panel.AddComponent<Touchable>();
    // Already present at this point, so it is fetched and not added.
    engine::RectTransform& rect = *panel.GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas, so
    // the press near the screen's edge at (10, 900) still hits it.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& counter = panel.AddComponent<TapCounter>();

    app.Input().PointerDown({10, 900});
    app.Step(0.02f);
    EXPECT_EQ(counter.taps, 1);
    EXPECT_FALSE(app.Input().TouchInProgress()) << "the world never sees it";
    app.Input().PointerUp({10, 900});
    app.Step(0.02f);

    (void)engine::Canvas::CollectDrawLists(scene);
    // Means something only after CollectDrawLists has run on the line above.
    EXPECT_TRUE(canvas.DrawList().vertices.empty());
}

}  // namespace
}  // namespace game
