/*
 * Checks rotation conventions and the transform hierarchy against poses worked out by hand. It
 * covers Euler angles in degrees turned into quaternions and back, poses composed through parents,
 * reparenting and child lookup. Vectors are compared with a tolerance of 1e-4 per axis, since
 * trigonometry leaves small errors in what would be whole numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(EulerAngles, RotationsMapDirectionsAsTheGameExpects) {
    struct Case {
        Vector3 euler;
        Vector3 direction;
        Vector3 expected;
        const char* what;
    };
    // The last two rows fix the order of the axes. With x applied before z, the final one would
    // leave (1, 0, 0) alone and then turn it up to (0, 1, 0) instead of (0, 0, 1).
    const Case cases[] = {
        {{90, 0, 0}, {1, 2, 3}, {1, -3, 2}, "x quarter turn: (x, y, z) -> (x, -z, y)"},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}, "y quarter turn takes forward to right"},
        {{0, -90, 0}, {1, 0, 0}, {0, 0, 1}, "and back"},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}, "z quarter turn takes right to up"},
        // z applies first, then x, then y.
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}, "up -> forward (x) -> right (y)"},
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}, "right -> up (z) -> forward (x)"},
    };
    for (const Case& c : cases) {
        ExpectNear(engine::EulerToQuaternion(c.euler) * c.direction, c.expected, c.what);
    }
}

TEST(EulerAngles, RoundTripThroughQuaternions) {
    const Vector3 angles[] = {{0, 0, 0},    {10, 20, 30},   {90, 0, 270},
                              {45, 180, 0}, {300, 45, 100}, {0, 359, 1}};
    for (const Vector3& euler : angles) {
        const engine::Quaternion q = engine::EulerToQuaternion(euler);
        // Compares rotations and not angles, because different triples can describe one rotation.
        // At x = 90, for example, y and z turn about the same axis.
        const engine::Quaternion back = engine::EulerToQuaternion(engine::QuaternionToEuler(q));
        // Same rotation (q and -q are equal rotations).
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f)
            << euler.x << "," << euler.y << "," << euler.z;
    }
}

struct TransformTest : ::testing::Test {
    engine::Application app;
    engine::Transform& Make(const char* name, engine::Transform* parent = nullptr) {
        return app.GetScene().CreateGameObject(name, parent).transform();
    }
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    engine::Transform& parent = Make("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vector3(2.0f));
    engine::Transform& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});

    // The offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and added to the parent's
    // (10, 0, 0).
    ExpectNear(child.Position(), {12, 0, 0}, "scaled, turned offset");
    ExpectNear(child.Forward(), {1, 0, 0}, "inherits rotation");
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1}, "inverse");
    ExpectNear(child.LossyScale(), Vector3(2.0f), "scale");

    // The world offset is (0, 4, 0). Halved by the parent's scale it becomes (0, 2, 0), and the
    // turn about y leaves it alone.
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {0, 2, 0}, "setting world position solves the local one");
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseUnlessAskedNotTo) {
    engine::Transform& a = Make("a");
    a.SetPosition({1, 2, 3});
    engine::Transform& b = Make("b");
    b.SetPosition({-5, 0, 0});
    b.SetEulerAngles({0, 180, 0});

    a.SetParent(&b);
    ExpectNear(a.Position(), {1, 2, 3}, "world stays");
    // The world offset from the parent is (6, 2, 3), and undoing the half turn about y flips x and
    // z.
    ExpectNear(a.LocalPosition(), {-6, 2, -3}, "local solved in the turned parent");

    engine::Transform& c = Make("c");
    c.SetLocalPosition({1, 0, 0});
    c.SetParent(&b, false);
    // The kept local (1, 0, 0) is turned to (-1, 0, 0) and added to the parent's (-5, 0, 0), so
    // the world position moves.
    ExpectNear(c.Position(), {-6, 0, 0}, "local stays");

    EXPECT_EQ(b.ChildCount(), 2);
    a.SetParent(nullptr);
    EXPECT_EQ(b.ChildCount(), 1);
    ExpectNear(a.Position(), {1, 2, 3}, "detached, still in place");
}

TEST_F(TransformTest, FindLooksOnlyAtDirectChildren) {
    engine::Transform& root = Make("root");
    engine::Transform& child = Make("child", &root);
    Make("grandchild", &child);
    EXPECT_EQ(root.Find("child"), &child);
    EXPECT_EQ(root.Find("grandchild"), nullptr);
}

}  // namespace
