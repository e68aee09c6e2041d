#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backends/sdl/GlWindow.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Base/TransformExtension.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"
#include "game/Scene/ScreenFraming.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kFill{0.98f, 0.55f, 0.35f, 1.0f};  // the kit's accent

bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The game's own scene drawn offscreen at the window size of the test, as a player sees it.
class MainSceneImage : public MainSceneTest, public testing::WithParamInterface<Vector2> {
protected:
    void SetUp() override {
        setenv("LP_NUM_THREADS", "2", 0);  // the software rasteriser's threads
        window = engine::GlWindow::Create({.width = static_cast<int>(GetParam().x),
                                           .height = static_cast<int>(GetParam().y),
                                           .title = "test",
                                           .offscreen = true});
        ASSERT_NE(window, nullptr) << "no offscreen GL ES 3 context";
        renderer = engine::SceneRenderer::Create();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        scene.reset();
        app.reset();
        renderer.reset();
        window.reset();
    }

    engine::Image Render() {
        renderer->Render(app->GetScene(), engine::Canvas::CollectDrawLists(app->GetScene()));
        return window->ReadPixels();
    }

    void PlayToDecoration() {
        // Built for a phone's window, then resized as a player would drag it.
        Launch(Shipped().database.levels.at("level_01"));
        app->SetScreenSize(window->DrawableSize());
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64));
        (void)engine::Canvas::CollectDrawLists(app->GetScene());  // laid out for the new size
        const auto corners =
            engine::RectTransform::Of(Objects().consentAccept->gameObject()).WorldCorners();
        const Vector2 accept((corners[0] + corners[2]) * 0.5f);
        app->Input().PointerDown(accept);
        Frames(1);
        app->Input().PointerUp(accept);
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
        Frames(64);
    }

    // The share of the bar's fill area that shows the fill colour along its middle row, where
    // the star at its end does not cover it.
    float BarFill(const engine::Image& image) {
        engine::Transform& hud = Objects().hudView->transform();
        const engine::Transform* area = TransformExtension::FindDeepChild(hud, "FillArea");
        const engine::Transform* star = TransformExtension::FindDeepChild(hud, "Star");
        EXPECT_TRUE(area != nullptr && star != nullptr);
        if (area == nullptr || star == nullptr) return -1.0f;
        const auto corners = engine::RectTransform::Of(area->gameObject()).WorldCorners();
        const float starLeft = engine::RectTransform::Of(star->gameObject()).WorldCorners()[0].x;
        const int y = image.Height() - 1 - static_cast<int>((corners[0].y + corners[1].y) / 2.0f);
        const int from = static_cast<int>(corners[0].x) + 1;
        const int to = static_cast<int>(std::min(corners[2].x, starLeft)) - 2;
        int filled = 0;
        for (int x = from; x <= to; ++x) filled += Near(image.GetPixel(x, y), kFill, 0.1f) ? 1 : 0;
        return static_cast<float>(filled) / (corners[2].x - corners[0].x);
    }
    // What BarFill reads for a share: the star hides the end of the bar.
    float SeenFill(float share) {
        engine::Transform& hud = Objects().hudView->transform();
        const auto corners = engine::RectTransform::Of(
                                 TransformExtension::FindDeepChild(hud, "FillArea")->gameObject())
                                 .WorldCorners();
        const float starLeft =
            engine::RectTransform::Of(TransformExtension::FindDeepChild(hud, "Star")->gameObject())
                .WorldCorners()[0]
                .x;
        const float width = corners[2].x - corners[0].x;
        return std::min(share * width, starLeft - corners[0].x) / width;
    }

    // Rows of the screen's left and right edge inside the band the room camera keeps free for
    // the room, counted from the top; pixels there that are not the backdrop are the room cut.
    ScreenFraming& RoomFramingOfScene() {
        ScreenFraming* framing = nullptr;
        for (ScreenFraming* each : app->GetScene().FindObjectsOfType<ScreenFraming>()) {
            if (each->gameObject().Name() == "RoomCamera") framing = each;
        }
        EXPECT_NE(framing, nullptr);
        return *framing;
    }

    int CutPixels(const engine::Image& image) {
        const engine::CameraFraming::Band band = RoomFramingOfScene().FreeBand();
        const int top = static_cast<int>(band.top * static_cast<float>(image.Height())) + 1;
        const int bottom =
            static_cast<int>((1.0f - band.bottom) * static_cast<float>(image.Height()));
        const engine::GameObject* backdrop = app->GetScene().Find("RoomBackground");
        EXPECT_NE(backdrop, nullptr);
        if (backdrop == nullptr) return -1;
        const Color sky = backdrop->GetComponent<engine::SpriteRenderer>()->GetColor();
        int cut = 0;
        for (int y = top; y < bottom; ++y) {
            for (const int x : {0, image.Width() - 1}) {
                cut += Near(image.GetPixel(x, y), sky) ? 0 : 1;
            }
        }
        return cut;
    }

    std::unique_ptr<engine::GlWindow> window;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

// Wherever the window's edges meet the room's band, they show the backdrop: the room and its
// platform stand whole inside the window, and something of them is drawn.
TEST_P(MainSceneImage, TheRoomStandsWholeInsideTheWindow) {
    PlayToDecoration();
    const engine::Image design = Render();
    EXPECT_EQ(CutPixels(design), 0) << "choosing a design";
    // In the middle of its band: on a wide screen the design list stands beside the room.
    const engine::CameraFraming::Band band = RoomFramingOfScene().FreeBand();
    const Vector2 middle{design.Width() * (band.left + (1.0f - band.left - band.right) * 0.5f),
                         design.Height() * (band.top + (1.0f - band.top - band.bottom) * 0.5f)};
    EXPECT_FALSE(Near(design.GetPixel(static_cast<int>(middle.x), static_cast<int>(middle.y)),
                      design.GetPixel(0, static_cast<int>(middle.y))))
        << "the room is drawn in the middle of its band";

    Phases().gameObject().GetComponent<ChoosingRoomDesignPhase>()->OnNextClick();
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }));
    Frames(96);
    EXPECT_EQ(CutPixels(Render()), 0) << "decorating";
}

INSTANTIATE_TEST_SUITE_P(Windows, MainSceneImage,
                         testing::Values(Vector2{540, 960}, Vector2{360, 800}, Vector2{1280, 720}),
                         [](const testing::TestParamInfo<Vector2>& param) {
                             return std::to_string(static_cast<int>(param.param.x)) + "x" +
                                    std::to_string(static_cast<int>(param.param.y));
                         });

class MainSceneProgressImage : public MainSceneImage {};

// The bar shows its fill: none at first, half with one of the level's two items placed, all of
// it with both.
TEST_P(MainSceneProgressImage, TheBarFillsByTheShareOfItemsPlaced) {
    PlayToDecoration();
    Phases().gameObject().GetComponent<ChoosingRoomDesignPhase>()->OnNextClick();
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }));
    ASSERT_EQ(Shipped().database.levels.at("level_01")->DataSetOne()->Items().size(), 2u);
    Frames(64);
    EXPECT_NEAR(BarFill(Render()), 0.0f, 0.02f);
    app->Events().Execute(ItemEvents::ItemPlacedEvent, 0);
    Frames(48);
    EXPECT_NEAR(BarFill(Render()), SeenFill(0.5f), 0.03f);
    app->Events().Execute(ItemEvents::ItemPlacedEvent, 1);
    Frames(48);
    EXPECT_NEAR(BarFill(Render()), SeenFill(1.0f), 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Phone, MainSceneProgressImage, testing::Values(Vector2{540, 960}),
                         [](const testing::TestParamInfo<Vector2>&) { return "540x960"; });

}  // namespace
}  // namespace game
