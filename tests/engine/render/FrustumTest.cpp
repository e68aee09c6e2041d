/*
 * Tests the two questions Frustum answers: whether a box may be visible, and whether a flat quad
 * covers the whole view. Both use a camera of 90 degrees with a square aspect, because the view
 * then reaches exactly as far sideways as it is deep: 5 units each way at depth 5. The numbers in
 * the tables can be checked by hand from that.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"

namespace engine {
namespace {

// A GL camera at the origin looking down -z, 90 degrees wide, 1 to 10 deep.
TEST(Frustum, KeepsBoxesThatReachIntoTheViewVolume) {
    const Frustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 10.0f));
    struct Case {
        const char* name;
        Bounds box;
        bool visible;
    };
    // The box on the left begins at x = -6 while the view reaches only -5.5 at the box's far side,
    // so it is out. The last box has all its corners outside the view and must still count as
    // visible, so testing corners alone is not enough.
    const Case cases[] = {
        {"ahead", {{-0.5f, -0.5f, -5.5f}, {0.5f, 0.5f, -4.5f}}, true},
        {"behind", {{-0.5f, -0.5f, 1.5f}, {0.5f, 0.5f, 2.5f}}, false},
        {"beyond the far plane", {{-0.5f, -0.5f, -12}, {0.5f, 0.5f, -11}}, false},
        {"left of the view", {{-9, -0.5f, -5.5f}, {-6, 0.5f, -4.5f}}, false},
        {"above the view", {{-0.5f, 6, -5.5f}, {0.5f, 9, -4.5f}}, false},
        {"straddling the left plane", {{-6, -0.5f, -5.5f}, {-4, 0.5f, -4.5f}}, true},
        {"around the camera", {{-20, -20, -20}, {20, 20, 20}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.Intersects(c.box), c.visible) << c.name;
}

// The same camera: at 5 deep the view is 10 x 10.
TEST(Frustum, TellsAQuadThatFillsTheWholeView) {
    const Frustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 10.0f));
    auto square = [](float half, float z) {
        return std::array<Vector3, 4>{Vector3{-half, -half, z}, Vector3{half, -half, z},
                                      Vector3{half, half, z}, Vector3{-half, half, z}};
    };
    // A square standing on its corner covers the points where |x| + |y| is at most `reach`. The
    // view's corner at 5 deep is (5, 5), a sum of 10, so a reach of 11 covers it and 9 does not.
    auto diamond = [](float reach, float z) {
        return std::array<Vector3, 4>{Vector3{reach, 0, z}, Vector3{0, reach, z},
                                      Vector3{-reach, 0, z}, Vector3{0, -reach, z}};
    };
    const std::array<Vector3, 4> wide = square(6, -5);
    struct Case {
        const char* name;
        std::array<Vector3, 4> quad;
        bool fills;
    };
    // At 12 deep the view would be 24 wide, so the 60-wide square there is refused for its depth
    // alone, as is the one at z = 5. The quad through the near plane has its upper edge at depth
    // 0.5, closer than the near distance of 1. The last one lies in the plane x = 0, which
    // contains the camera, so it is seen as a line.
    const Case cases[] = {
        {"wider than the view", wide, true},
        {"corners the other way round", {wide[3], wide[2], wide[1], wide[0]}, true},
        {"turned, still over the view's corners", diamond(11, -5), true},
        {"turned, the view's corners left out", diamond(9, -5), false},
        {"smaller than the view", square(4, -5), false},
        {"beyond the far plane", square(30, -12), false},
        {"behind the camera", square(6, 5), false},
        {"through the near plane",
         {Vector3{-20, -20, -9}, Vector3{20, -20, -9}, Vector3{20, 20, -0.5f},
          Vector3{-20, 20, -0.5f}},
         false},
        {"edge on",
         {Vector3{0, -9, -2}, Vector3{0, -9, -9}, Vector3{0, 9, -9}, Vector3{0, 9, -2}},
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.FilledBy(c.quad), c.fills) << c.name;
}

}  // namespace
}  // namespace engine
