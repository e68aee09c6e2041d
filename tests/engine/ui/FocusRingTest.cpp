#include <gtest/gtest.h>

#include <algorithm>

#include "UiScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/UiImage.h"

namespace {

using engine::Vector2;

// The ring stands outside the focused button, unless that would take it past the screen's edge
// (a button at the edge, or one filling the screen): then it goes inside, so it is seen whole.
TEST(FocusRing, RingStaysOnTheScreenAroundButtonsAtItsEdges) {
    const struct {
        const char* button;
        Vector2 center;  // canvas units of the 1080 x 1920 reference, from the lower left
        Vector2 size;
        bool outside;
    } cases[] = {
        {"in the middle", {540, 960}, {300, 120}, true},
        {"near the bottom, room to spare", {540, 100}, {300, 120}, true},
        {"on the bottom edge", {540, 60}, {300, 120}, false},
        {"on the right edge", {930, 960}, {300, 120}, false},
        {"on the top edge", {540, 1860}, {300, 120}, false},
        {"filling the screen", {540, 960}, {1080, 1920}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ui_test::UiScene ui;
        auto& ring = ui.scene.CreateGameObject("Keys").AddComponent<engine::FocusRing>();
        engine::RectTransform& rect = ui.Box("Button", ui.canvas.gameObject(), c.center, c.size);
        rect.gameObject().AddComponent<engine::UiImage>();
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        ui.app.Step(1.0f / 60.0f);
        ring.Focus(&button);
        ui.app.Step(1.0f / 60.0f);
        ASSERT_EQ(ring.Focused(), &button);

        const engine::Transform* drawn = rect.transform().GetChild(0);
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(drawn->ChildCount(), 4);
        Vector2 low{1e9f};
        Vector2 high{-1e9f};
        for (int edge = 0; edge < 4; ++edge) {
            const auto corners =
                engine::RectTransform::Of(drawn->GetChild(edge)->gameObject()).WorldCorners();
            low = glm::min(low, Vector2(corners[0]));
            high = glm::max(high, Vector2(corners[2]));
        }
        EXPECT_GE(low.x, -0.01f);
        EXPECT_GE(low.y, -0.01f);
        EXPECT_LE(high.x, 540.01f);
        EXPECT_LE(high.y, 960.01f);
        const auto buttonCorners = rect.WorldCorners();
        EXPECT_EQ(low.x < buttonCorners[0].x, c.outside);
        EXPECT_EQ(high.y > buttonCorners[2].y, c.outside);
    }
}

}  // namespace
