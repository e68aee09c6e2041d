/*
 * Pins down the edge behaviour of small helpers for floats, layer masks, vectors, transforms and
 * lists. The numeric ones are pure calls checked against tables or single values, while the
 * transform and list tests first create an Application, whose scene or log they use. The tests do
 * not depend on one another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/Application.h"
#include "game/Base/ArrayExtensions.h"
#include "game/Base/FloatExtensions.h"
#include "game/Base/LayerMaskExtensions.h"
#include "game/Base/TransformExtension.h"
#include "game/Base/Vector3Extensions.h"

namespace {

using game::FloatExtensions;
using game::LayerMaskExtensions;

TEST(ReMap, MapsLinearlyAndExtrapolatesOutsideTheRange) {
    struct Case {
        float x, x1, x2, y1, y2, expected;
    };
    // Expected values follow y1 + (x - x1) * (y2 - y1) / (x2 - x1). For x = 3 that is 0 + 4 * 1 /
    // 2 = 2, and for the descending row 100 + 5 * -100 / 10 = 50.
    const Case cases[] = {
        {0.0f, -1.0f, 1.0f, 0.0f, 1.0f, 0.5f},  // the camera swing: -1..1 onto 0..1
        {-1.0f, -1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
        {1.0f, -1.0f, 1.0f, 0.0f, 1.0f, 1.0f},
        {3.0f, -1.0f, 1.0f, 0.0f, 1.0f, 2.0f},  // not clamped
        {-3.0f, -1.0f, 1.0f, 0.0f, 1.0f, -1.0f},
        {5.0f, 0.0f, 10.0f, 100.0f, 0.0f, 50.0f},  // descending target range
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(FloatExtensions::ReMap(c.x, c.x1, c.x2, c.y1, c.y2), c.expected) << c.x;
    }
}

TEST(WithinBounds, IncludesBothEnds) {
    EXPECT_TRUE(FloatExtensions::WithinBounds(1.0f, 1.0f, 2.0f));
    EXPECT_TRUE(FloatExtensions::WithinBounds(2.0f, 1.0f, 2.0f));
    EXPECT_FALSE(FloatExtensions::WithinBounds(2.0001f, 1.0f, 2.0f));
    EXPECT_FALSE(FloatExtensions::WithinBounds(0.9999f, 1.0f, 2.0f));
}

TEST(LayerMaskToLayer, IsTheHighestSetBit) {
    struct Case {
        std::int32_t mask;
        int layer;
    };
    // Bits 3 and 9 together give 9, the higher one. A mask with bit 31 set is negative as a signed
    // number and gives -1, the same answer as an empty mask, so -1 does not prove that no layer is
    // set.
    const Case cases[] = {
        {1 << 9, 9},   {(1 << 3) | (1 << 9), 9},
        {0, -1},       {1, 0},
        {1 << 30, 30}, {std::numeric_limits<std::int32_t>::min(), -1},  // layer 31 alone: negative
        {-1, -1},                                                       // every layer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMaskExtensions::LayerMaskToLayer({c.mask}), c.layer) << c.mask;
    }
}

// Only the low five bits of the layer count: 35 wraps to 3 and -1 wraps to 31, both of which are
// in the mask. Layer 4 is not.
TEST(LayerMaskContains, TestsTheLayerBitModulo32) {
    const engine::LayerMask mask = engine::LayerMask::FromLayers({3, 31});
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 3));
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 35));
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 31));
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, -1));
    EXPECT_FALSE(LayerMaskExtensions::Contains(mask, 4));
}

TEST(RotateVector, TurnsCounterClockwise) {
    const engine::Vector2 turned = game::Vector3Extensions::RotateVector({1.0f, 0.0f}, 90.0f);
    // A tolerance is needed because the cosine of 90 degrees does not come out as exactly zero in
    // floating point.
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    const engine::Vector2 back = game::Vector3Extensions::RotateVector({0.0f, 2.0f}, -90.0f);
    EXPECT_NEAR(back.x, 2.0f, 1e-6f);
    EXPECT_NEAR(back.y, 0.0f, 1e-6f);
}

TEST(InsideCircle, IncludesTheRim) {
    // A 3-4-5 triangle puts the point exactly on the rim. The next line adds 0.1 in z, which takes
    // the distance just past 5 and shows that depth counts too.
    EXPECT_TRUE(game::Vector3Extensions::InsideCircle({3, 4, 0}, {0, 0, 0}, 5.0f));
    EXPECT_FALSE(game::Vector3Extensions::InsideCircle({3, 4, 0.1f}, {0, 0, 0}, 5.0f));
}

struct FindDeepChildTest : ::testing::Test {
    engine::Application app;
    // A null parent leaves the object without one; otherwise it is attached below the given
    // object, in call order.
    engine::GameObject& Make(const char* name, engine::GameObject* parent) {
        return app.GetScene().CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
};

TEST_F(FindDeepChildTest, SearchesBreadthFirstStartingWithTheParent) {
    //   root
    //   ├── a ── deep "target"
    //   └── b "target"      (shallower, found first although a comes first)
    engine::GameObject& root = Make("root", nullptr);
    engine::GameObject& a = Make("a", &root);
    engine::GameObject& deep = Make("target", &a);
    engine::GameObject& b = Make("target", &root);
    (void)deep;

    using game::TransformExtension;
    EXPECT_EQ(TransformExtension::FindDeepChild(root.transform(), "target"), &b.transform());
    EXPECT_EQ(TransformExtension::FindDeepChild(root.transform(), "root"), &root.transform());
    // Starting from a leaves b out of reach, so the deeper object is the answer here.
    EXPECT_EQ(TransformExtension::FindDeepChild(a.transform(), "target"), &deep.transform());
    // Names are compared with case.
    EXPECT_EQ(TransformExtension::FindDeepChild(root.transform(), "Target"), nullptr);
    EXPECT_EQ(TransformExtension::FindDeepChild(root.transform(), "missing"), nullptr);
}

TEST(ArrayExtensions, RandomPicksCoverEveryIndexAndPopsRemove) {
    engine::Application app;
    const std::vector<int> items{10, 20, 30};
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[game::ArrayExtensions::GetRandomElement(items)];
    EXPECT_EQ(seen.size(), 3u);
    // Each value is expected about 100 times with a standard deviation near 8, so a floor of 50
    // leaves ample room for chance while still catching a badly skewed pick.
    for (const auto& [value, count] : seen) EXPECT_GT(count, 50) << value;

    std::vector<int> pool{1, 2, 3, 4};
    std::vector<int> popped;
    while (!pool.empty()) popped.push_back(game::ArrayExtensions::PopRandomElement(pool));
    // The pops come in random order; after sorting, equality proves that every element came out
    // exactly once.
    std::sort(popped.begin(), popped.end());
    EXPECT_EQ(popped, (std::vector<int>{1, 2, 3, 4}));

    std::vector<int> list{5, 6, 7};
    EXPECT_EQ(game::ArrayExtensions::PopElementAtIndex(list, 1), 6);
    // The remaining elements keep their order.
    EXPECT_EQ(list, (std::vector<int>{5, 7}));
}

TEST(ArrayExtensions, EmptyListIsAnErrorNotACrash) {
    engine::Application app;
    engine::LogCapture log;
    std::vector<int> empty;
    EXPECT_EQ(game::ArrayExtensions::GetRandomElement(empty), 0);
    EXPECT_EQ(game::ArrayExtensions::PopElementAtIndex(empty, 0), 0);
    // One error from each of the two calls, which both still return 0 for an int list.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "empty list"), 2);
}

}  // namespace
