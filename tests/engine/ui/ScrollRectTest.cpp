#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"

namespace {

using engine::Vector2;

// A 1000 x 300 viewport centred on the canvas (pixels x 20..520, y 405..555)
// over a 3000-wide content row: 2000 units are hidden, so 250 units of drag
// are an eighth of the way.
struct ScrollView : ui_test::UiScene {
    engine::RectTransform& viewport{Box("Viewport", canvas.gameObject(), {540, 960}, {1000, 300})};
    engine::ScrollRect& scroll{viewport.gameObject().AddComponent<engine::ScrollRect>()};
    engine::RectTransform& content{
        Element("Content", viewport.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {3000, 300})};
    std::vector<std::string> clicks;

    ScrollView() {
        viewport.gameObject().AddComponent<engine::UiImage>();
        scroll.SetContent(&content);
        // Straddles the viewport's right edge: content x 900..1100.
        AddButton("Edge", 1000.0f);
        AddButton("First", 100.0f);
    }

    void AddButton(const std::string& name, float x) {
        engine::GameObject& object =
            Box(name, content.gameObject(), {x, 150}, {200, 200}).gameObject();
        object.AddComponent<engine::UiImage>();
        object.AddComponent<engine::Button>().AddOnClickListener(
            [this, name] { clicks.push_back(name); });
    }

    // Screen pixels of canvas units.
    static Vector2 Px(Vector2 units) { return units * 0.5f; }
};

TEST(ScrollRect, DragScrollsWithinTheEnds) {
    ScrollView ui;
    EXPECT_FLOAT_EQ(ui.scroll.HorizontalNormalizedPosition(), 0.0f);
    const Vector2 start = ScrollView::Px({540, 960});
    ui.Press(start);
    ui.MoveTo(start - ScrollView::Px({250, 0}));
    EXPECT_NEAR(ui.scroll.HorizontalNormalizedPosition(), 0.125f, 1e-5f);
    ui.MoveTo(start - ScrollView::Px({5000, 0}));
    EXPECT_FLOAT_EQ(ui.scroll.HorizontalNormalizedPosition(), 1.0f) << "not past the right end";
    ui.MoveTo(start + ScrollView::Px({5000, 0}));
    EXPECT_FLOAT_EQ(ui.scroll.HorizontalNormalizedPosition(), 0.0f) << "not past the left end";
    // Turning back after hitting an end moves the content at once.
    ui.MoveTo(start + ScrollView::Px({5000 - 1000, 0}));
    ui.Release(start + ScrollView::Px({5000 - 1000, 0}));
    EXPECT_NEAR(ui.scroll.HorizontalNormalizedPosition(), 0.5f, 1e-5f);

    ui.scroll.SetHorizontalNormalizedPosition(0.0f);  // what the design panel's reset does
    EXPECT_FLOAT_EQ(ui.content.AnchoredPosition().x, 0.0f);
}

TEST(ScrollRect, DragFromAButtonScrollsInsteadOfClicking) {
    ScrollView ui;
    const Vector2 onFirst = ScrollView::Px({40 + 100, 960});
    ui.Tap(onFirst);
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"First"});

    ui.Press(onFirst);
    ui.MoveTo(onFirst - Vector2{engine::EventSystem::kDragThreshold + 1.0f, 0.0f});
    EXPECT_GT(ui.scroll.HorizontalNormalizedPosition(), 0.0f);
    ui.MoveTo(onFirst);  // back over the button: the drag has already ruled out the click
    ui.Release(onFirst);
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"First"});
}

TEST(ScrollRect, ContentIsClippedToTheViewport) {
    ScrollView ui;
    // The edge button's visible half is hit; its half beyond the viewport is not.
    ui.Tap(ScrollView::Px({1020, 960}));
    ui.Tap(ScrollView::Px({1060, 960}));
    EXPECT_EQ(ui.clicks, std::vector<std::string>{"Edge"});

    (void)engine::Canvas::CollectDrawLists(ui.scene);
    const engine::UiDrawList& list = ui.canvas.DrawList();
    ASSERT_EQ(list.commands.size(), 2u) << "the viewport's own image, then the clipped content";
    EXPECT_EQ(list.commands[0].clip, engine::Vector4(0.0f));
    EXPECT_EQ(list.commands[1].clip, (engine::Vector4{20.0f, 405.0f, 500.0f, 150.0f}));
    EXPECT_EQ(list.commands[1].vertexCount, 12u);
}

}  // namespace

// A row narrower than its viewport stands in the middle, also once the viewport grows; a
// viewport that grows past a scrolled row's end brings the row back to it.
TEST(ScrollRect, NarrowContentIsCentredAndWideContentKeptWithinItsEnds) {
    ScrollView ui;
    ui.content.SetSizeDelta({600, 300});
    ui.app.Step(0.02f);
    EXPECT_FLOAT_EQ(ui.content.AnchoredPosition().x, 200.0f);
    ui.Press(ScrollView::Px({540, 960}));
    ui.MoveTo(ScrollView::Px({140, 960}));
    ui.Release(ScrollView::Px({140, 960}));
    ui.app.Step(0.02f);
    EXPECT_FLOAT_EQ(ui.content.AnchoredPosition().x, 200.0f) << "nothing to scroll";

    ui.content.SetSizeDelta({3000, 300});
    ui.scroll.SetHorizontalNormalizedPosition(1.0f);
    ASSERT_FLOAT_EQ(ui.content.AnchoredPosition().x, -2000.0f);
    ui.viewport.SetSizeDelta({2000, 300});
    ui.app.Step(0.02f);
    EXPECT_FLOAT_EQ(ui.content.AnchoredPosition().x, -1000.0f);
    EXPECT_FLOAT_EQ(ui.scroll.HorizontalNormalizedPosition(), 1.0f);
}
