/*
 * Checks two things a Renderer works out for itself: when it makes private copies of its
 * materials, and how its bounds follow the transforms above it. Each test builds its own
 * application and scene. The material test moves from shared materials to copies and back, so its
 * steps depend on their order.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The shader is looked up by name and dereferenced at once, so it has to be registered under that
// name.
const Shader& GridFace() {
    return *Shader::Find("GridFace");
}

// Calling Materials replaces the shared materials with copies the first time and returns the same
// copies after that. Writing to a copy leaves the shared material untouched, and setting a shared
// material again discards the copy.
TEST(Renderer, OwnMaterialsAreMadeOnFirstAccessAndDroppedBySharedOnes) {
    Application app;
    Renderer& renderer = app.GetScene().CreateGameObject("face").AddComponent<Renderer>();
    auto shared = std::make_shared<Material>(GridFace());
    renderer.SetSharedMaterials({shared, nullptr});

    const auto& own = renderer.Materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], shared);
    EXPECT_EQ(own[1], nullptr) << "an empty slot stays empty";
    own[0]->SetFloat("_Hovered", 1.0f);
    EXPECT_EQ(shared->GetFloat("_Hovered"), 0.0f);
    EXPECT_EQ(renderer.SharedMaterial(), own[0]) << "the copies are now what the renderer draws";
    EXPECT_EQ(renderer.Materials()[0], own[0]) << "copied once";

    renderer.SetSharedMaterial(shared);
    EXPECT_EQ(renderer.SharedMaterials()[0], shared);
    EXPECT_NE(renderer.Materials()[0], shared) << "shared again, so copied again";
}

// The child sits at y 1 under a parent scaled by 2 and moved to x 10, which puts it at (10, 2, 0)
// in the world. Without a mesh the bounds shrink to that point.
TEST(Renderer, WorldBoundsFollowTheTransformChain) {
    Application app;
    GameObject& parent = app.GetScene().CreateGameObject("room");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = app.GetScene().CreateGameObject("shelf", &parent.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    child.transform().SetLocalEulerAngles({0, 90, 0});
    Renderer& renderer = child.AddComponent<Renderer>();
    EXPECT_EQ(renderer.WorldBounds(), (Bounds{{10, 2, 0}, {10, 2, 0}})) << "no mesh: a point";

    renderer.SetMesh(MeshBuilder::FromShapes(std::vector<MeshShape>{{.size = {2, 1, 0.5f}}}));
    const Bounds bounds = renderer.WorldBounds();
    // The quarter turn swaps the box's x and z sizes, making 0.5, 1, 2. The parent's scale doubles
    // them to 1, 2, 4, so the half sizes around (10, 2, 0) are 0.5, 1 and 2.
    const Vector3 expectedMin{9.5f, 1, -2}, expectedMax{10.5f, 3, 2};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], expectedMin[axis], 1e-4f) << axis;
        EXPECT_NEAR(bounds.max[axis], expectedMax[axis], 1e-4f) << axis;
    }
}

}  // namespace
}  // namespace engine
