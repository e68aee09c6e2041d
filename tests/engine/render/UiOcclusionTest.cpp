/*
 * Checks the removal of interface quads that a later opaque rectangle covers. The tests build a
 * draw list with Add, let RemoveHidden edit it in place, and judge the result by its vertex count,
 * its commands and the area left. Vertices come six to a quad in drawing order, which is what lets
 * the tests find a given quad again by index. Two outcomes are told apart: a quad hidden wholly is
 * dropped, and a large plain panel hidden in part is cut around the occluder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "engine/render/UiOcclusion.h"

namespace engine {
namespace {

// An axis-aligned rectangle given by two opposite corners. A clip of all zeros stands for no
// clipping.
struct Quad {
    Vector2 low;
    Vector2 high;
    Color color;
    std::shared_ptr<const Image> texture;
    Vector4 clip{0.0f};
};

constexpr Color kOpaque{0.2f, 0.4f, 0.6f, 1.0f};

Quad Rect(Vector2 low, Vector2 high, Color color = kOpaque,
          std::shared_ptr<const Image> texture = nullptr) {
    return {low, high, color, std::move(texture), Vector4{0.0f}};
}

// Corners go round from the low one by way of the high-y side. The cutting test relies on this
// order when it reads the low corner from the first vertex of a quad and the high one from the
// third.
void Add(UiDrawList& list, const Quad& quad) {
    list.AddQuad({Vector3{quad.low, 0}, Vector3{quad.low.x, quad.high.y, 0}, Vector3{quad.high, 0},
                  Vector3{quad.high.x, quad.low.y, 0}},
                 {0, 0}, {1, 1}, quad.color, quad.texture, quad.clip);
}

// Sums the triangle areas, each half the absolute cross product of two edges, so winding does not
// matter. Pieces that overlapped would be counted twice and show up as too large an area.
float Area(const UiDrawList& list) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 3 <= list.vertices.size(); i += 3) {
        const Vector2 a{list.vertices[i].position};
        const Vector2 b{list.vertices[i + 1].position};
        const Vector2 c{list.vertices[i + 2].position};
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

const auto kTexture = std::make_shared<Image>(2, 2, Color{1, 1, 1, 1});

std::shared_ptr<const Image> WithOneSeeThroughTexel() {
    auto image = std::make_shared<Image>(4, 4, Color{1, 1, 1, 1});
    image->SetPixel(2, 1, {1, 1, 1, 0.99f});
    return image;
}

// Serves as a marker too: no occluder uses it, so finding it in the first command means the quad
// under test survived.
const auto kPicture = std::make_shared<Image>(2, 2, Color{1, 0, 0, 0.5f});
const Quad kOccluder = Rect({100, 100}, {300, 300});

// One small textured quad (so it is never cut) drawn before the occluder.
TEST(UiOcclusion, DropsOnlyWhatALaterOpaqueRectangleHidesWholly) {
    TextureOpacity opacity;
    struct Case {
        const char* name;
        Quad occluder;
        Vector2 low;
        Vector2 high;
        bool dropped;
    };
    Quad translucent = kOccluder;
    translucent.color.a = 0.99f;
    Quad clipped = kOccluder;
    // The clip contains the whole rectangle, yet a clipped quad is not accepted as an occluder.
    clipped.clip = {0, 0, 400, 400};
    Quad textured = kOccluder;
    textured.texture = kTexture;
    Quad seeThroughTexel = kOccluder;
    seeThroughTexel.texture = WithOneSeeThroughTexel();
    // Coverage is judged at pixel centres. The occluder ends at 300 and the next centre lies at
    // 300.5, so a quad reaching 300.6 would show a column of pixels, while one reaching 300.4
    // would not.
    const Case cases[] = {
        {"inside", kOccluder, {150, 150}, {200, 200}, true},
        {"edge to edge with it", kOccluder, {100, 100}, {300, 300}, true},
        {"a pixel centre beyond its right edge", kOccluder, {150, 150}, {300.6f, 200}, false},
        {"a hair short of a pixel centre beyond", kOccluder, {150, 150}, {300.4f, 200}, true},
        {"half out at the bottom", kOccluder, {150, 50}, {200, 150}, false},
        {"under a 99% alpha one", translucent, {150, 150}, {200, 200}, false},
        {"under a clipped one", clipped, {150, 150}, {200, 200}, false},
        {"under one textured all opaque", textured, {150, 150}, {200, 200}, true},
        {"under one textured with a see-through texel",
         seeThroughTexel,
         {150, 150},
         {200, 200},
         false},
    };
    for (const Case& c : cases) {
        UiDrawList list;
        Add(list, Rect(c.low, c.high, {1, 0, 0, 0.5f}, kPicture));
        Add(list, c.occluder);
        UiOcclusion::RemoveHidden(list, opacity);
        ASSERT_FALSE(list.commands.empty()) << c.name;
        EXPECT_EQ(list.commands.front().texture == kPicture, !c.dropped) << c.name;
        EXPECT_EQ(list.vertices.size(), c.dropped ? 6u : 12u) << c.name;
    }
}

TEST(UiOcclusion, AnOccluderWithOneSeeThroughCornerHidesNothing) {
    TextureOpacity opacity;
    UiDrawList list;
    Add(list, Rect({150, 150}, {200, 200}, {1, 0, 0, 1}, kPicture));
    Add(list, kOccluder);
    // The occluder owns vertices 6 to 11. An alpha of 0.999 times 255 is 254.7 and rounds to 255,
    // while 0.99 gives 252, so opacity is decided by the stored value.
    list.vertices[10].color.a = 0.999f;  // still stores as 255
    UiDrawList seeThrough = list;
    seeThrough.vertices[11].color.a = 0.99f;  // its bottom-right corner lets some through
    UiOcclusion::RemoveHidden(list, opacity);
    UiOcclusion::RemoveHidden(seeThrough, opacity);
    EXPECT_EQ(list.vertices.size(), 6u);
    EXPECT_EQ(seeThrough.vertices.size(), 12u);
}

// The small quad lies within the occluder but is drawn on top of it, so both stay.
TEST(UiOcclusion, AnOccluderHidesOnlyWhatIsDrawnBeforeIt) {
    TextureOpacity opacity;
    UiDrawList list;
    Add(list, kOccluder);
    Add(list, Rect({150, 150}, {200, 200}, {1, 0, 0, 0.5f}, kTexture));
    UiOcclusion::RemoveHidden(list, opacity);
    EXPECT_EQ(list.vertices.size(), 12u);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands.back().texture, kTexture);
}

// A flat panel under a large occluder loses the part the occluder covers,
// and nothing else: its pieces fill the rest exactly, each beside the hole.
TEST(UiOcclusion, CutsAFlatPanelAroundALargeOccluder) {
    TextureOpacity opacity;
    struct Case {
        const char* name;
        Quad panel;
        Quad occluder;
        std::optional<float> keptArea;  // nothing: the panel is left whole
        bool gradient{false};
    };
    // The panel is itself slightly see-through: what matters for cutting is that it has one colour
    // and no texture, not that it is opaque.
    const Quad flat = Rect({0, 0}, {400, 400}, {0.1f, 0.1f, 0.1f, 0.96f});
    Quad textured = flat;
    textured.texture = kTexture;
    // The corner case overlaps by 100 by 100 only, so 150000 of 160000 square units remain. The 60
    // by 60 occluder would save too little to be worth the extra pieces.
    const Case cases[] = {
        {"occluder inside", flat, kOccluder, 400.0f * 400.0f - 200.0f * 200.0f},
        {"occluder over a corner", flat, Rect({300, 300}, {500, 500}),
         400.0f * 400.0f - 100.0f * 100.0f},
        {"occluder too small to pay", flat, Rect({100, 100}, {160, 160}), std::nullopt},
        {"textured panel", textured, kOccluder, std::nullopt},
        {"gradient panel", flat, kOccluder, std::nullopt, true},
    };
    for (const Case& c : cases) {
        UiDrawList list;
        Add(list, c.panel);
        // Changing one vertex is enough to make the colour vary across the panel, which must then
        // stay whole.
        if (c.gradient) list.vertices[2].color.r = 0.5f;
        Add(list, c.occluder);
        UiDrawList panelOnly;
        // Taken before the removal, as the reference area for the cases where nothing may be cut.
        panelOnly.vertices.assign(list.vertices.begin(), list.vertices.begin() + 6);
        UiOcclusion::RemoveHidden(list, opacity);
        const std::uint32_t occluderVertices = 6;
        UiDrawList kept;
        // The occluder was added last and is kept, so whatever precedes its six vertices is what
        // remains of the panel.
        kept.vertices.assign(list.vertices.begin(), list.vertices.end() - occluderVertices);
        EXPECT_FLOAT_EQ(Area(kept), c.keptArea.value_or(Area(panelOnly))) << c.name;
        if (!c.keptArea) continue;
        for (const UiVertex& vertex : kept.vertices) {
            EXPECT_EQ(vertex.color, c.panel.color) << c.name;
        }
        // No piece reaches into the hole.
        for (std::size_t i = 0; i < kept.vertices.size(); i += 6) {
            const Vector2 low{kept.vertices[i].position};
            const Vector2 high{kept.vertices[i + 2].position};
            // The intersection of the piece with the occluder. It is empty when the low side meets
            // or passes the high side on either axis, so pieces may touch the hole's edge.
            const Vector2 overlapLow = glm::max(low, c.occluder.low);
            const Vector2 overlapHigh = glm::min(high, c.occluder.high);
            EXPECT_TRUE(overlapLow.x >= overlapHigh.x || overlapLow.y >= overlapHigh.y) << c.name;
        }
    }
}

// The textured quad in the middle splits the untextured ones into separate commands. Once it is
// dropped, its command would be empty and its neighbours match, so one command holds the three
// remaining quads, 18 vertices.
TEST(UiOcclusion, CommandsLeftEmptyGoAndTheirNeighboursJoin) {
    TextureOpacity opacity;
    UiDrawList list;
    Add(list, Rect({0, 0}, {50, 50}, {1, 1, 1, 0.5f}));
    Add(list, Rect({150, 150}, {200, 200}, {1, 1, 1, 1}, kTexture));
    Add(list, Rect({0, 50}, {50, 100}, {1, 1, 1, 0.5f}));
    Add(list, kOccluder);
    ASSERT_EQ(list.commands.size(), 3u);
    UiOcclusion::RemoveHidden(list, opacity);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands.front().texture, nullptr);
    EXPECT_EQ(list.commands.front().vertexCount, 18u);
    EXPECT_EQ(list.vertices.size(), 18u);
}

}  // namespace
}  // namespace engine
