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

}  // namespace
}  // namespace engine
