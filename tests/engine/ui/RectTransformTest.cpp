#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "UiScene.h"
#include "engine/core/Transform.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

struct LayoutCase {
    std::string name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    Vector3 scale;
    // Lower-left and upper-right corners in canvas units of each screen below.
    std::vector<std::pair<Vector2, Vector2>> expected;
};

// Portrait phones: the reference aspect at half size (scale 0.5, 1080 x 1920
// units) and a taller one matched by width (scale 1, 1080 x 2400 units).
const std::vector<Vector2Int> kScreens{{540, 960}, {1080, 2400}};
const std::vector<float> kScales{0.5f, 1.0f};

// The parent panel spans the width less 40 units a side, is 400 tall and hangs
// 100 below the top: x 40..1040, y 1420..1820 (tall screen: y 1900..2300).
const std::vector<LayoutCase> kCases{
    {"CentredFixedSize",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {1, 1, 1},
     {{{440, 1570}, {640, 1670}}, {{440, 2050}, {640, 2150}}}},
    {"CornerPivotInset",
     {1, 0},
     {1, 0},
     {1, 0},
     {100, 50},
     {-10, 10},
     {1, 1, 1},
     {{{930, 1430}, {1030, 1480}}, {{930, 1910}, {1030, 1960}}}},
    {"StretchedWithMargins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -40},
     {0, 0},
     {1, 1, 1},
     {{{50, 1440}, {1030, 1800}}, {{50, 1920}, {1030, 2280}}}},
    {"SplitAnchorsPivotTopLeft",
     {0.25f, 0},
     {0.75f, 0.5f},
     {0, 1},
     {0, 0},
     {5, -5},
     {1, 1, 1},
     {{{295, 1415}, {795, 1615}}, {{295, 1895}, {795, 2095}}}},
    {"ScaledAboutItsPivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {0, 0},
     {2, 2, 1},
     {{{540, 1620}, {740, 1720}}, {{540, 2100}, {740, 2200}}}},
};

TEST(RectTransformLayout, AnchorsPivotAndSizeFollowTheScreen) {
    ui_test::UiScene ui;
    RectTransform& panel = ui.Element("Panel", ui.canvas.gameObject(), {0, 1}, {1, 1}, {0.5f, 1},
                                      {-80, 400}, {0, -100});
    std::vector<RectTransform*> elements;
    for (const LayoutCase& c : kCases) {
        RectTransform& rect = ui.Element(c.name, panel.gameObject(), c.anchorMin, c.anchorMax,
                                         c.pivot, c.sizeDelta, c.anchoredPosition);
        rect.transform().SetLocalScale(c.scale);
        elements.push_back(&rect);
    }

    for (std::size_t s = 0; s < kScreens.size(); ++s) {
        ui.app.SetScreenSize(kScreens[s]);
        (void)engine::Canvas::CollectDrawLists(ui.scene);  // the frame's layout pass
        ASSERT_FLOAT_EQ(ui.canvas.ScaleFactor(), kScales[s]);
        for (std::size_t i = 0; i < kCases.size(); ++i) {
            SCOPED_TRACE(kCases[i].name + " on screen " + std::to_string(s));
            const auto corners = elements[i]->WorldCorners();
            const auto& [low, high] = kCases[i].expected[s];
            EXPECT_NEAR(corners[0].x, low.x * kScales[s], 1e-3f);
            EXPECT_NEAR(corners[0].y, low.y * kScales[s], 1e-3f);
            EXPECT_NEAR(corners[2].x, high.x * kScales[s], 1e-3f);
            EXPECT_NEAR(corners[2].y, high.y * kScales[s], 1e-3f);
        }
    }
}

// A landscape window is measured against a wider reference screen. The whole
// reference screen fits, yet a unit never falls under a third of a point, so the
// smallest control stays a fingertip wide on a wide window and on a dense phone's screen.
TEST(RectTransformLayout, ScaleExpandsSoTheWholeReferenceScreenFits) {
    ui_test::UiScene ui;
    struct Case {
        engine::Vector2Int screen;
        float pixelRatio;
        float scale;
    };
    const std::array<Case, 6> cases{{{{540, 960}, 1.0f, 0.5f},
                                     {{360, 800}, 1.0f, 1.0f / 3.0f},
                                     {{1280, 720}, 1.0f, 720.0f / 1620.0f},
                                     {{900, 600}, 1.0f, 1.0f / 3.0f},
                                     {{1081, 2402}, 2.625f, 1081.0f / 1080.0f},
                                     {{2402, 1081}, 2.625f, 2.625f / 3.0f}}};
    for (const Case& c : cases) {
        ui.app.SetScreenSize(c.screen);
        ui.app.SetPixelRatio(c.pixelRatio);
        EXPECT_FLOAT_EQ(ui.canvas.ScaleFactor(), c.scale) << c.screen.x << "x" << c.screen.y;
        EXPECT_GE(engine::Canvas::kMinTouchUnits * ui.canvas.ScaleFactor() / c.pixelRatio,
                  44.0f - 1e-3f);
    }
}

// A notch's inset keeps the canvas, and what is pinned to its edges, clear of it.
TEST(RectTransformLayout, TheCanvasCoversTheSafeAreaOnly) {
    ui_test::UiScene ui;
    ui.app.SetScreenSize({540, 960});
    ui.app.SetSafeInsets({0.0f, 60.0f, 0.0f, 30.0f});
    RectTransform& badge =
        ui.Element("Badge", ui.canvas.gameObject(), {1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0});
    EXPECT_FLOAT_EQ(ui.canvas.ScaleFactor(), 870.0f / 1920.0f);
    (void)engine::Canvas::CollectDrawLists(ui.scene);  // the frame's layout pass
    const auto corners = badge.WorldCorners();
    EXPECT_NEAR(corners[2].y, 900.0f, 1e-2f);
    EXPECT_NEAR(corners[2].x, 540.0f, 1e-2f);
    // Insets that would leave no screen are not believed.
    ui.app.SetSafeInsets({0.0f, 900.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(ui.canvas.ScaleFactor(), 0.5f);
}

TEST(RectTransformLayout, ScaleMatchesWidthHeightOrABlend) {
    ui_test::UiScene ui;
    ui.app.SetScreenSize({1080, 2400});
    ui.canvas.SetScreenMatchMode(engine::Canvas::ScreenMatchMode::MatchWidthOrHeight);
    ui.canvas.SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(ui.canvas.ScaleFactor(), 2400.0f / 1920.0f);
    ui.canvas.SetMatchWidthOrHeight(0.5f);
    EXPECT_FLOAT_EQ(ui.canvas.ScaleFactor(), std::sqrt(2400.0f / 1920.0f));
}

// Tweens move UI objects through their transforms; the layout must take the
// new place as the anchored position instead of snapping the object back, and
// keep it anchored when the screen changes.
TEST(RectTransformLayout, AMovedTransformStaysAnchored) {
    ui_test::UiScene ui;
    RectTransform& badge =
        ui.Element("Badge", ui.canvas.gameObject(), {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-20, -20});
    const Vector3 start = badge.transform().Position();
    EXPECT_NEAR(start.x, 530.0f, 1e-3f);
    EXPECT_NEAR(start.y, 950.0f, 1e-3f);

    badge.transform().SetPosition(start + Vector3{-50.0f, -25.0f, 0.0f});  // pixels: 100, 50 units
    (void)engine::Canvas::CollectDrawLists(ui.scene);
    EXPECT_NEAR(badge.AnchoredPosition().x, -120.0f, 1e-3f);
    EXPECT_NEAR(badge.AnchoredPosition().y, -70.0f, 1e-3f);
    EXPECT_NEAR(badge.transform().Position().x, 480.0f, 1e-3f) << "not snapped back";

    ui.app.SetScreenSize({1080, 2400});
    (void)engine::Canvas::CollectDrawLists(ui.scene);
    EXPECT_NEAR(badge.AnchoredPosition().x, -120.0f, 1e-3f);
    EXPECT_NEAR(badge.transform().Position().x, 1080.0f - 120.0f, 1e-3f);
    EXPECT_NEAR(badge.transform().Position().y, 2400.0f - 70.0f, 1e-3f);
}

// Coin flights put pooled, inactive images at world positions before showing
// them, and move them between parents: the layout must keep those places.
TEST(RectTransformLayout, PlacesGivenThroughTheTransformAreKept) {
    ui_test::UiScene ui;
    RectTransform& panel =
        ui.Element("Panel", ui.canvas.gameObject(), {0, 0}, {0, 0}, {0, 0}, {200, 200}, {300, 300});
    engine::GameObject& coin = ui.scene.CreateGameObject("Coin", &ui.canvas.transform());
    coin.SetActive(false);
    RectTransform::Of(coin).SetAnchors({1, 1}, {1, 1});  // a corner anchor, so a snap would show
    coin.transform().SetPosition({100.0f, 200.0f, 0.0f});
    coin.SetActive(true);
    (void)engine::Canvas::CollectDrawLists(ui.scene);
    EXPECT_NEAR(coin.transform().Position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(coin.transform().Position().y, 200.0f, 1e-3f);

    coin.transform().SetParent(&panel.transform());  // keeps its world position
    (void)engine::Canvas::CollectDrawLists(ui.scene);
    EXPECT_NEAR(coin.transform().Position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(coin.transform().Position().y, 200.0f, 1e-3f);
    // Panel corner (300, 300) + 200 units = pixels (250, 250); the coin is 150 px below-left.
    EXPECT_NEAR(RectTransform::Of(coin).AnchoredPosition().x, -300.0f, 1e-3f);
    EXPECT_NEAR(RectTransform::Of(coin).AnchoredPosition().y, -100.0f, 1e-3f);
}

}  // namespace
