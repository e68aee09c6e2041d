/*
 * Builds small UI scenes and checks the draw lists that Canvas::CollectDrawLists fills: canvas
 * order, sibling order and alpha, slider fills, cut and sliced images, and glyph quads. A test
 * sets up its elements, collects, then reads the canvas's DrawList(), and collects again before
 * reading the vertices of a changed scene. Each quad is six vertices, and expected pixel sizes are
 * canvas units times the scale of 0.5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

using engine::Canvas;
using engine::UiDrawList;
using engine::UiImage;
using engine::Vector2;

// Screen-space x and y extents of a list's vertices from `first` on, for `count`.
struct Extent {
    // Starts inside out, low above high, so the first vertex replaces both; a count of zero leaves
    // it that way.
    Vector2 low{1e9f};
    Vector2 high{-1e9f};
};
// Nothing here checks the range, so first + count must stay within the list's vertices.
Extent ExtentOf(const UiDrawList& list, std::size_t first, std::size_t count) {
    Extent extent;
    for (std::size_t i = first; i < first + count; ++i) {
        extent.low = glm::min(extent.low, Vector2(list.vertices[i].position));
        extent.high = glm::max(extent.high, Vector2(list.vertices[i].position));
    }
    return extent;
}

TEST(CanvasDrawLists, LiveCanvasesInSortOrder) {
    ui_test::UiScene ui;  // its canvas has order 0
    // The orders 5, -1 and 2 are created out of sequence around the fixture's 0, so creation order
    // alone cannot pass.
    Canvas& top = ui.MakeCanvas("Top", 5);
    Canvas& below = ui.MakeCanvas("Below", -1);
    Canvas& world = ui.MakeCanvas("World", 2);
    // Sort order is shared by both render modes: this world canvas with order 2 belongs between
    // the screen canvases with 0 and 5.
    world.SetRenderMode(Canvas::RenderMode::WorldSpace);
    world.gameObject().SetLayer(7);
    // With order 1 it would land between 0 and 2 if inactive canvases were collected.
    ui.MakeCanvas("Off", 1).gameObject().SetActive(false);

    const std::vector<const UiDrawList*> lists = Canvas::CollectDrawLists(ui.scene);
    // Compared by address, so the collected pointers must be the canvases' own lists, in the order
    // -1, 0, 2, 5.
    const std::vector<const UiDrawList*> expected{&below.DrawList(), &ui.canvas.DrawList(),
                                                  &world.DrawList(), &top.DrawList()};
    EXPECT_EQ(lists, expected);
    EXPECT_EQ(world.DrawList().space, UiDrawList::Space::World);
    EXPECT_EQ(world.DrawList().layer, 7);
    EXPECT_EQ(top.DrawList().space, UiDrawList::Space::Screen);
}

TEST(CanvasDrawLists, LaterSiblingsDrawOverEarlierOnesWithGroupAlpha) {
    ui_test::UiScene ui;
    auto& back = ui.Box("Back", ui.canvas.gameObject(), {540, 960}, {400, 400})
                     .gameObject()
                     .AddComponent<UiImage>();
    engine::GameObject& panel =
        ui.Box("Panel", ui.canvas.gameObject(), {540, 960}, {200, 200}).gameObject();
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.5f);
    auto& front = panel.AddComponent<UiImage>();  // after the group on its object: still under it
    front.SetColor({1.0f, 0.0f, 0.0f, 0.8f});
    back.SetColor({0.0f, 0.0f, 1.0f, 1.0f});

    (void)Canvas::CollectDrawLists(ui.scene);
    const UiDrawList& list = ui.canvas.DrawList();
    // Two quads: Back fills vertices 0 to 5 and the panel's image 6 to 11, which is what the
    // indices below rely on.
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices[0].color, (engine::Color{0, 0, 1, 1}));
    // The image's alpha times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(list.vertices[6].color.a, 0.4f);
    // 200 units at scale 0.5 around the screen centre.
    const Extent drawn = ExtentOf(list, 6, 6);
    // The centre (540, 960) in units is pixel (270, 480), and half of 200 units is 50 pixels,
    // giving x 220..320 and y 430..530.
    EXPECT_EQ(drawn.low, (Vector2{220.0f, 430.0f}));
    EXPECT_EQ(drawn.high, (Vector2{320.0f, 530.0f}));

    group.SetAlpha(0.0f);
    (void)Canvas::CollectDrawLists(ui.scene);
    // Only Back's quad remains: at alpha zero the panel's vertices are left out, not emitted as
    // transparent ones.
    EXPECT_EQ(ui.canvas.DrawList().vertices.size(), 6u) << "an invisible subtree draws nothing";
}

TEST(CanvasDrawLists, SliderFillsItsShareOfTheTrack) {
    ui_test::UiScene ui;
    engine::RectTransform& track =
        ui.Box("Progress", ui.canvas.gameObject(), {540, 960}, {800, 40});
    // Anchors from 0 to 1 with no extra size stretch the fill over the whole track, before the
    // slider narrows it.
    engine::RectTransform& fill =
        ui.Element("Fill", track.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    fill.gameObject().AddComponent<UiImage>();
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.SetFillRect(&fill);
    slider.SetRange(0.0f, 4.0f);
    slider.SetValue(1.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);

    (void)Canvas::CollectDrawLists(ui.scene);
    // The track has no image of its own, so the fill's quad is the first in the list.
    const Extent drawn = ExtentOf(ui.canvas.DrawList(), 0, 6);
    // The track spans 540 - 400 = 140 to 940 units. A quarter of 800 is 200, so the fill runs from
    // 140 to 340 units, or 70 to 170 pixels.
    EXPECT_FLOAT_EQ(drawn.low.x, (540.0f - 400.0f) * 0.5f);
    EXPECT_FLOAT_EQ(drawn.high.x, (540.0f - 200.0f) * 0.5f);
    slider.SetValue(9.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 4.0f) << "clamped to the range";
}

// A fill made with no size of its own, as screens make it, still fills the track's height.
TEST(CanvasDrawLists, SliderFillTakesTheTrackHeightWhateverItsOwnAnchors) {
    ui_test::UiScene ui;
    engine::RectTransform& track =
        ui.Box("Progress", ui.canvas.gameObject(), {540, 960}, {800, 40});
    // Both anchors at the centre and a zero size make an empty rectangle, so the drawn width and
    // height can only come from the slider.
    engine::RectTransform& fill =
        ui.Element("Fill", track.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    fill.gameObject().AddComponent<UiImage>();
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.SetFillRect(&fill);
    // The range is left at its default, under which 0.5 has to mean half the track: 400 of 800
    // units.
    slider.SetValue(0.5f);

    (void)Canvas::CollectDrawLists(ui.scene);
    const Extent drawn = ExtentOf(ui.canvas.DrawList(), 0, 6);
    EXPECT_FLOAT_EQ(drawn.high.y - drawn.low.y, 40.0f * 0.5f);
    EXPECT_FLOAT_EQ(drawn.high.x - drawn.low.x, 400.0f * 0.5f);
}

TEST(CanvasDrawLists, FilledImageDrawsItsLeftShare) {
    ui_test::UiScene ui;
    auto& image = ui.Box("Bar", ui.canvas.gameObject(), {540, 960}, {800, 40})
                      .gameObject()
                      .AddComponent<UiImage>();
    auto sprite = std::make_shared<engine::Sprite>();
    // The sprite uses only the right half of its texture, so a share taken from the whole texture
    // instead of the sprite's own range would show up in maxU.
    sprite->uvMin = {0.5f, 0.0f};
    sprite->uvMax = {1.0f, 1.0f};
    image.SetSprite(sprite);
    image.SetFilled(true);
    image.SetFillAmount(0.25f);

    (void)Canvas::CollectDrawLists(ui.scene);
    const UiDrawList& list = ui.canvas.DrawList();
    const Extent drawn = ExtentOf(list, 0, 6);
    EXPECT_FLOAT_EQ(drawn.high.x - drawn.low.x, 800.0f * 0.25f * 0.5f);
    float maxU = 0.0f;
    for (const auto& vertex : list.vertices) maxU = std::max(maxU, vertex.uv.x);
    // A quarter of the range 0.5..1 ends at u = 0.625; squeezing the entire sprite into the bar
    // would reach 1.
    EXPECT_FLOAT_EQ(maxU, 0.5f + 0.5f * 0.25f) << "the sprite is cut, not squeezed";
}

// A bordered sprite keeps its corners' size whatever the rectangle's; a rectangle thinner than
// two corners shrinks them alike, so round corners stay round.
TEST(CanvasDrawLists, SlicedImageKeepsItsCornersAtAnySize) {
    ui_test::UiScene ui;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<const engine::Image>(64, 64);
    // A border of 16 on a 64-texel texture is a quarter of it, hence the u of 0.25 expected at the
    // corner's inner edge.
    sprite->border = engine::Vector4{16.0f};
    struct Case {
        Vector2 size;
        // The border's 16 units, unless two of them exceed the height: at 20 tall each corner gets
        // 20 / 2 = 10.
        float corner;  // canvas units
        // Quads drawn: 3 x 3 = 9, or 3 x 2 = 6 when the middle row has no height.
        std::size_t slices;
    };
    // The thin bar's corners meet: it has no middle row.
    for (const Case c :
         {Case{{200, 100}, 16.0f, 9}, Case{{800, 60}, 16.0f, 9}, Case{{300, 20}, 10.0f, 6}}) {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        auto& image = ui.Box("Panel", ui.canvas.gameObject(), {540, 960}, c.size)
                          .gameObject()
                          .AddComponent<UiImage>();
        image.SetSprite(sprite);
        (void)Canvas::CollectDrawLists(ui.scene);
        const UiDrawList& list = ui.canvas.DrawList();
        ASSERT_EQ(list.vertices.size(), c.slices * 6u);
        // The bottom-left corner, at scale 0.5, with the texture's own corner on it.
        const Extent corner = ExtentOf(list, 0, 6);
        EXPECT_FLOAT_EQ(corner.high.x - corner.low.x, c.corner * 0.5f);
        EXPECT_FLOAT_EQ(corner.high.y - corner.low.y, c.corner * 0.5f);
        float maxU = 0.0f;
        for (std::size_t i = 0; i < 6; ++i) maxU = std::max(maxU, list.vertices[i].uv.x);
        // Holds for the thin bar too: its corner shrinks to 10 units but still shows the full 16
        // texels, scaled down and not cropped.
        EXPECT_FLOAT_EQ(maxU, 0.25f);
        const Extent whole = ExtentOf(list, 0, list.vertices.size());
        EXPECT_FLOAT_EQ(whole.high.x - whole.low.x, c.size.x * 0.5f);
        // All sizes share one scene and the vertex count covers the whole canvas, so this image
        // must be gone before the next one is added.
        ui.scene.Destroy(image.gameObject());
        ui.app.Step(0.0f);
    }
}

// Glyph quads must come from the face's atlas, texel for pixel, so text is sharp.
TEST(CanvasDrawLists, TextDrawsGlyphsFromEachFaceAtScreenResolution) {
    ui_test::UiScene ui;
    auto regular = engine::Font::Load(NOOK_FONT_DIR "/Comfortaa-Regular.ttf");
    auto bold = engine::Font::Load(NOOK_FONT_DIR "/Comfortaa-Bold.ttf");
    ASSERT_TRUE(regular && bold);
    engine::RectTransform& box = ui.Box("Label", ui.canvas.gameObject(), {540, 960}, {800, 200});
    auto& text = box.gameObject().AddComponent<engine::Text>();
    text.SetFont(regular);
    text.SetBoldFont(bold);
    text.SetFontSize(80.0f);
    // One 'A' from each face. The space adds no quad, so each command below holds exactly six
    // vertices.
    text.SetText("<b>A</b> A");

    (void)Canvas::CollectDrawLists(ui.scene);
    const UiDrawList& list = ui.canvas.DrawList();
    // One command per atlas texture, in text order: the bold letter comes first.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, bold->Atlas());
    EXPECT_EQ(list.commands[1].texture, regular->Atlas());
    const auto corners = box.WorldCorners();
    for (const engine::UiDrawCommand& command : list.commands) {
        ASSERT_EQ(command.vertexCount, 6u);
        // Relies on the vertex order within a quad: the first is the bottom-left corner and the
        // third the top-right.
        const engine::UiVertex& bottomLeft = list.vertices[command.firstVertex];
        const engine::UiVertex& topRight = list.vertices[command.firstVertex + 2];
        const engine::Image& atlas = *command.texture;
        EXPECT_NEAR((topRight.uv.x - bottomLeft.uv.x) * atlas.Width(),
                    topRight.position.x - bottomLeft.position.x, 1e-3f);
        // Atlas v grows downwards while screen y grows upwards, so the subtraction is turned round
        // to keep the height positive.
        EXPECT_NEAR((bottomLeft.uv.y - topRight.uv.y) * atlas.Height(),
                    topRight.position.y - bottomLeft.position.y, 1e-3f);
        // A font size of 80 units at scale 0.5 is 40 pixels per em, and the capital must take up
        // more than half of that.
        EXPECT_GT(topRight.position.y - bottomLeft.position.y, 20.0f)
            << "a capital at 40 px per em";
        EXPECT_GE(bottomLeft.position.x, corners[0].x);
        EXPECT_LE(topRight.position.y, corners[2].y);
        // The middle of an 'A' stroke's box has ink somewhere along its middle row.
        const int row = static_cast<int>((bottomLeft.uv.y + topRight.uv.y) * 0.5f * atlas.Height());
        float ink = 0.0f;
        for (int x = static_cast<int>(bottomLeft.uv.x * atlas.Width());
             x < static_cast<int>(topRight.uv.x * atlas.Width()); ++x) {
            ink = std::max(ink, atlas.GetPixel(x, row).a);
        }
        // Matching sizes alone would also pass on an empty patch of the atlas; this shows that the
        // uvs point at a drawn glyph.
        EXPECT_GT(ink, 0.5f);
    }
}

}  // namespace
