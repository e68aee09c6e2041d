/*
 * Checks ray casts and box overlap queries against colliders placed in a live scene. Objects are
 * created through an Application, while the Physics functions are static and take no application,
 * so the queries depend on which one is current. A table covers the geometry of a ray against a
 * single box. The other tests cover distance limits, layers, result order, activation,
 * destruction, moving objects and rotated overlaps.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/CaseName.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Ray;
using engine::Vector3;

constexpr float kRoot2 = 1.41421356f;

// Compares each axis separately, so a failure names the component that is off. The tolerance
// absorbs float rounding from rotations and square roots.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct PhysicsTest : testing::Test {
    // Places an object with a box collider in the fixture's scene, which owns both; the returned
    // reference must not be used once they are destroyed. The size is the full edge length, so the
    // default of 2 reaches 1 unit from the centre: a box at z = 5 has its near face at z = 4.
    BoxCollider& AddBox(const std::string& name, const Vector3& position,
                        const Vector3& size = Vector3{2.0f}, int layer = 0) {
        GameObject& object = app.GetScene().CreateGameObject(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        BoxCollider& collider = object.AddComponent<BoxCollider>();
        collider.SetSize(size);
        return collider;
    }

    engine::Application app;
};

struct RayCase {
    std::string name;
    Vector3 boxPosition;
    Vector3 boxEuler;
    Vector3 boxScale;
    // Given in the object's local space, so the object's scale and rotation act on it too.
    Vector3 colliderCenter;
    Vector3 colliderSize;
    Ray ray;
    // When false, the point, distance and normal below are not compared.
    bool hits;
    Vector3 point;
    float distance;
    Vector3 normal;
};

void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.name;
}

// Has its own application because a parameterised suite derives from TestWithParam, not from the
// PhysicsTest fixture.
class RaycastAgainstBox : public testing::TestWithParam<RayCase> {
protected:
    engine::Application app;
};

// Distances are in world units whatever the length of the ray's direction: a direction of length 3
// still gives 4. In RotatedFace the nearest edge of the turned box is at z = 5 - sqrt(2), and half
// a unit to the side the face lies half a unit deeper, at 5.5 - sqrt(2) = 4.09. In
// CentreIsScaledAndMoved the centre ends up at y = 2 and the half height is 1, so a ray from y =
// 10 meets the top at 3 after 7 units. A ray starting inside reports its own origin, distance 0
// and a normal against its direction.
TEST_P(RaycastAgainstBox, ReportsEntryPointDistanceAndNormal) {
    const RayCase& c = GetParam();
    GameObject& object = app.GetScene().CreateGameObject("box");
    object.transform().SetPosition(c.boxPosition);
    object.transform().SetEulerAngles(c.boxEuler);
    object.transform().SetLocalScale(c.boxScale);
    BoxCollider& collider = object.AddComponent<BoxCollider>();
    collider.SetCenter(c.colliderCenter);
    collider.SetSize(c.colliderSize);

    const auto hit = Physics::Raycast(c.ray);
    // Stops on a mismatch, so the lines below never read an empty result.
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) return;
    ExpectNear(hit->point, c.point);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    ExpectNear(hit->normal, c.normal);
    EXPECT_EQ(hit->collider, &collider);
    EXPECT_EQ(hit->gameObject, &object);
}

// One case per two lines reads better than the formatter's layout.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastAgainstBox,
    testing::Values(
        RayCase{"StraightOntoAFace", {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2},
                Ray{{0, 0, 0}, {0, 0, 1}}, true, {0, 0, 4}, 4.0f, {0, 0, -1}},
        RayCase{"ScaleStretchesTheBox", {0, 0, 10}, {0, 0, 0}, {1, 1, 4}, {0, 0, 0}, {1, 1, 1},
                Ray{{0, 0, 0}, {0, 0, 1}}, true, {0, 0, 8}, 8.0f, {0, 0, -1}},
        // Turned 45 degrees about y, the ray enters through the box's +x face.
        RayCase{"RotatedFace", {0, 0, 5}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2},
                Ray{{0.5f, 0, 0}, {0, 0, 1}}, true, {0.5f, 0, 5.5f - kRoot2}, 5.5f - kRoot2,
                {1 / kRoot2, 0, -1 / kRoot2}},
        // A quarter turn about x lays the tall box along z.
        RayCase{"RotationTurnsTheSize", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 4, 1},
                Ray{{0, 0, -10}, {0, 0, 1}}, true, {0, 0, -2}, 8.0f, {0, 0, -1}},
        // The centre is local too: scaled by 2 it sits 2 units up.
        RayCase{"CentreIsScaledAndMoved", {10, 0, 0}, {0, 0, 0}, {2, 2, 2}, {0, 1, 0}, {1, 1, 1},
                Ray{{10, 10, 0}, {0, -1, 0}}, true, {10, 3, 0}, 7.0f, {0, 1, 0}},
        RayCase{"CentreTurnsWithTheObject", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 3}, {1, 1, 1},
                Ray{{10, 0, 0}, {-1, 0, 0}}, true, {3.5f, 0, 0}, 6.5f, {1, 0, 0}},
        RayCase{"DirectionNeedNotBeUnit", {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2},
                Ray{{0, 0, 0}, {0, 0, 3}}, true, {0, 0, 4}, 4.0f, {0, 0, -1}},
        RayCase{"StartingInsideHitsAtZero", {0, 0, 0}, {0, 30, 0}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2},
                Ray{{0.2f, 0.3f, 0}, {1, 0, 0}}, true, {0.2f, 0.3f, 0}, 0.0f, {-1, 0, 0}},
        RayCase{"ParallelBesideAFaceMisses", {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2},
                Ray{{1.5f, 0, 0}, {0, 0, 1}}, false, {}, 0.0f, {}},
        RayCase{"BoxBehindTheRayMisses", {0, 0, -5}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2},
                Ray{{0, 0, 0}, {0, 0, 1}}, false, {}, 0.0f, {}},
        // A turn about z makes a diamond of the square the ray looks at.
        RayCase{"TurnBringsCornerIntoRay", {0, 0, 5}, {0, 0, 45}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2},
                Ray{{1.3f, 0, 0}, {0, 0, 1}}, true, {1.3f, 0, 4}, 4.0f, {0, 0, -1}},
        RayCase{"TurnMovesCornerOutOfRay", {0, 0, 5}, {0, 0, 45}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2},
                Ray{{0.95f, 0.95f, 0}, {0, 0, 1}}, false, {}, 0.0f, {}}),
    CaseName());
// clang-format on

TEST_F(PhysicsTest, MaxDistanceCutsOffFartherHits) {
    AddBox("box", {0, 0, 5});  // near face at 4
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_FALSE(Physics::Raycast(ray, 3.99f));
    // The limit is inclusive: a face at exactly 4 still counts, while 3.99 falls short.
    EXPECT_TRUE(Physics::Raycast(ray, 4.0f));
    EXPECT_TRUE(Physics::Raycast(ray, 100.0f));
    // A negative limit gives no hit; it does not mean unlimited.
    EXPECT_FALSE(Physics::Raycast(ray, -1.0f));
}

TEST_F(PhysicsTest, LayerMaskChoosesWhichCollidersCount) {
    BoxCollider& near = AddBox("near", {0, 0, 5}, Vector3{2.0f}, 3);
    BoxCollider& far = AddBox("far", {0, 0, 10}, Vector3{2.0f}, 8);
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(Physics::Raycast(ray, 100, LayerMask::FromLayers({3}))->collider, &near);
    // The near box stands in front but is outside the mask, so it does not block the ray.
    EXPECT_EQ(Physics::Raycast(ray, 100, LayerMask::FromLayers({8}))->collider, &far);
    EXPECT_EQ(Physics::Raycast(ray, 100, LayerMask::FromLayers({3, 8}))->collider, &near);
    EXPECT_FALSE(Physics::Raycast(ray, 100, LayerMask::FromLayers({0, 4})));

    // The layer is read from the object at query time.
    near.gameObject().SetLayer(4);
    // The near box has moved from layer 3 to layer 4, so the mask that found nothing before now
    // finds it.
    EXPECT_EQ(Physics::Raycast(ray, 100, LayerMask::FromLayers({0, 4}))->collider, &near);
}

TEST_F(PhysicsTest, NearestOfSeveralWinsWhateverTheCreationOrder) {
    // The near faces lie at 19, 4 and 11 in creation order, so neither the first nor the last box
    // created is the nearest.
    AddBox("far", {0, 0, 20});
    BoxCollider& nearest = AddBox("nearest", {0, 0, 5});
    AddBox("middle", {0, 0, 12});
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(Physics::Raycast(ray)->collider, &nearest);

    std::vector<std::string> order;
    // RaycastAll returns hits sorted by distance, here 4, 11 and 19.
    for (const auto& hit : Physics::RaycastAll(ray)) order.push_back(hit.gameObject->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"nearest", "middle", "far"}));
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    GameObject& parent = app.GetScene().CreateGameObject("parent");
    BoxCollider& child = AddBox("child", {0, 0, 5});
    child.transform().SetParent(&parent.transform());
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    // Confirms that the box is still in the ray's path after reparenting; otherwise the misses
    // below would prove nothing.
    ASSERT_TRUE(Physics::Raycast(ray));

    // Only the parent is switched off. The child's own state is untouched, yet both kinds of query
    // must skip its collider.
    parent.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 5}, Vector3{1.0f}).empty());
    parent.SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));

    // Here the object stays active and just the component is disabled, which must have the same
    // effect.
    child.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    child.SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(ray));
}

TEST_F(PhysicsTest, CollidersAddedUnderAnInactiveParentStayOutUntilActivated) {
    GameObject& parent = app.GetScene().CreateGameObject("parent");
    parent.SetActive(false);
    // Created directly under the inactive parent instead of through AddBox, which would add the
    // collider while its object is still active.
    GameObject& child = app.GetScene().CreateGameObject("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 5});
    // Keeps its default size; the checks ask only whether there is a hit, so no expected distance
    // depends on it.
    child.AddComponent<BoxCollider>();
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_FALSE(Physics::Raycast(ray));
    parent.SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));
}

TEST_F(PhysicsTest, DestroyedObjectsAndCollidersAreNotHit) {
    BoxCollider& first = AddBox("first", {0, 0, 5});
    BoxCollider& second = AddBox("second", {0, 0, 10});
    const Ray ray{{0, 0, 0}, {0, 0, 1}};

    // Gone at once, before the end of the frame frees it.
    app.GetScene().Destroy(first.gameObject());
    EXPECT_EQ(Physics::Raycast(ray)->collider, &second);
    // Runs a frame so that the pending destruction completes; the answer must be the same before
    // and after it.
    app.Step(0.02f);
    EXPECT_EQ(Physics::Raycast(ray)->collider, &second);

    // Passes the collider, not its game object, so this covers destroying a component on its own.
    // It too must vanish from queries before the next step.
    app.GetScene().Destroy(second);
    EXPECT_FALSE(Physics::Raycast(ray));
    app.Step(0.02f);
    EXPECT_FALSE(Physics::Raycast(ray));
}

TEST_F(PhysicsTest, CollidersFollowTheirTransform) {
    BoxCollider& box = AddBox("box", {0, 0, 5});
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    // No frame is stepped between a change and its query, so each query must see the current
    // transform. The near face is now at 8 - 1 = 7.
    box.transform().SetPosition({0, 0, 8});
    EXPECT_NEAR(Physics::Raycast(ray)->distance, 7.0f, 1e-4f);
    // Tripling the depth makes the half depth 3, which brings the near face to 8 - 3 = 5.
    box.transform().SetLocalScale({1, 1, 3});
    EXPECT_NEAR(Physics::Raycast(ray)->distance, 5.0f, 1e-4f);
    // The box now spans x from 4 to 6, and the ray runs along x = 0.
    box.transform().SetPosition({5, 0, 8});
    EXPECT_FALSE(Physics::Raycast(ray));
}

TEST_F(PhysicsTest, OverlapBoxHonoursRotationOfTheQueryAndTheColliders) {
    // A 2x2x2 box at the origin and a 2x2x2 query box whose centre is 2.3 away along x.
    BoxCollider& box = AddBox("box", {0, 0, 0});
    // Queries take half extents, while AddBox takes full sizes, so 1 here describes the same 2x2x2
    // box.
    const Vector3 half{1.0f};
    const Vector3 centre{2.3f, 0, 0};
    const auto turned = engine::EulerToQuaternion({0, 45, 0});
    // Without rotation the query starts at x = 2.3 - 1 = 1.3, and the box ends at x = 1.
    EXPECT_TRUE(Physics::OverlapBox(centre, half).empty());
    // Turned 45 degrees about y, the query's corner reaches to 2.3 - sqrt(2) < 1.
    EXPECT_EQ(Physics::OverlapBox(centre, half, turned).size(), 1u);

    // So does the collider's corner when it is the one turned.
    box.transform().SetRotation(turned);
    // The collider's corner now reaches x = sqrt(2) = 1.41, past the query's face at 1.3.
    EXPECT_EQ(Physics::OverlapBox(centre, half).size(), 1u);

    // Touching faces count as overlapping.
    box.transform().SetRotation({1, 0, 0, 0});
    // The query's face lies at x = 2 - 1 = 1, exactly on the face of the box.
    EXPECT_EQ(Physics::OverlapBox({2, 0, 0}, half).size(), 1u);
}

TEST_F(PhysicsTest, OverlapBoxReturnsAtMostMaxResultsInCreationOrder) {
    std::vector<BoxCollider*> row;
    for (int i = 0; i < 5; ++i) {
        // The boxes are created from x = 8 down to 0, so creation order is the reverse of order
        // along x and the two cannot be confused. Layers alternate 0, 1, 0, 1, 0.
        row.push_back(&AddBox("box" + std::to_string(i), {static_cast<float>(4 - i) * 2.0f, 0, 0},
                              Vector3{1.0f}, i % 2));
    }
    // Re-enabling does not move a collider to the back.
    row[0]->SetEnabled(false);
    row[0]->SetEnabled(true);

    const Vector3 centre{4, 0, 0};
    // Covers x from -6 to 14, so all five boxes overlap the query.
    const Vector3 half{10, 1, 1};
    EXPECT_EQ(Physics::OverlapBox(centre, half), row);
    // {1, 0, 0, 0} is the identity rotation, w first, passed to reach the later parameters. The
    // limit of 3 keeps the boxes created first.
    EXPECT_EQ(Physics::OverlapBox(centre, half, {1, 0, 0, 0}, Physics::kAllLayers, 3),
              (std::vector<BoxCollider*>{row[0], row[1], row[2]}));
    // Just boxes 1 and 3 are on layer 1. The limit of 16 is larger than the number of matches and
    // changes nothing.
    EXPECT_EQ(Physics::OverlapBox(centre, half, {1, 0, 0, 0}, LayerMask::FromLayers({1}), 16),
              (std::vector<BoxCollider*>{row[1], row[3]}));
    // A limit of zero returns nothing; it does not mean unlimited.
    EXPECT_TRUE(Physics::OverlapBox(centre, half, {1, 0, 0, 0}, Physics::kAllLayers, 0).empty());
}

TEST_F(PhysicsTest, EachApplicationHasItsOwnColliders) {
    AddBox("box", {0, 0, 5});
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    {
        // While this second application exists, queries look at its empty scene, although the
        // fixture's box is still there.
        engine::Application other;
        EXPECT_FALSE(Physics::Raycast(ray));
    }
    // Once the inner application is destroyed, queries must go back to the fixture's application
    // and find its box again.
    EXPECT_TRUE(Physics::Raycast(ray));
}

}  // namespace
