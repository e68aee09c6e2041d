#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/OrientedBox.h"
#include "tests/CaseName.h"

namespace {

using engine::OrientedBox;
using engine::Quaternion;
using engine::Vector3;

Quaternion AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vector3{0, 0, 1});
}

// Edges along (1, -1, 0), (1, 1, sqrt 2) / 2 and (-1, -1, sqrt 2) / 2.
const Quaternion kEdgeOnDiagonal =
    AboutZ(-45) * glm::angleAxis(glm::radians(45.0f), Vector3{1, 0, 0});

struct OverlapCase {
    std::string name;
    Vector3 otherCenter;
    Quaternion otherRotation;
    Vector3 otherHalfExtents;
    bool overlaps;
};

void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << c.name;
}

class OrientedBoxOverlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(OrientedBoxOverlap, AgreesBothWays) {
    const OverlapCase& c = GetParam();
    const OrientedBox unit = OrientedBox::FromRotation({0, 0, 0}, Vector3{1.0f}, {1, 0, 0, 0});
    const OrientedBox other =
        OrientedBox::FromRotation(c.otherCenter, c.otherHalfExtents, c.otherRotation);
    EXPECT_EQ(unit.Overlaps(other), c.overlaps);
    EXPECT_EQ(other.Overlaps(unit), c.overlaps);
}

// The last pair: turned by kEdgeOnDiagonal, the second box has an edge running
// along (1, -1, 0) across the first box's vertical edge at (1, 1). Along the diagonal
// (1, 1, 0) their gap closes at a distance of 2 * sqrt(2) = 2.83, while every face
// normal keeps them apart only beyond 3.83; so between the two only the
// edge-against-edge axis can tell them apart.
INSTANTIATE_TEST_SUITE_P(
    OrientedBox, OrientedBoxOverlap,
    testing::Values(
        OverlapCase{"Inside", {0.2f, 0, 0}, {1, 0, 0, 0}, Vector3{0.1f}, true},
        OverlapCase{"Apart", {3, 0, 0}, {1, 0, 0, 0}, Vector3{1.0f}, false},
        OverlapCase{"LongThinBoxReaching", {0, 4, 0}, {1, 0, 0, 0}, {0.1f, 3.5f, 0.1f}, true},
        OverlapCase{"DiamondCornerReaches", {2.3f, 0, 0}, AboutZ(45), Vector3{1.0f}, true},
        OverlapCase{"DiamondCornerShort", {2.5f, 0, 0}, AboutZ(45), Vector3{1.0f}, false},
        OverlapCase{"EdgesCrossing", {1.838f, 1.838f, 0}, kEdgeOnDiagonal, Vector3{1.0f}, true},
        OverlapCase{"EdgesApart", {2.263f, 2.263f, 0}, kEdgeOnDiagonal, Vector3{1.0f}, false}),
    CaseName());

}  // namespace
