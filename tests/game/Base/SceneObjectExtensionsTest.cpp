/*
 * Checks lookups that remember their first answer for an object, including "none", and do not
 * search again when components are added later. The tests also cover inactive parents and a
 * remembered component that has since been destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/Base/SceneObjectExtensions.h"

namespace {

using game::SceneObjectExtensions;

struct Marker : engine::Component {};

struct SceneObjectExtensionsTest : ::testing::Test {
    engine::Application app;
    // Bound to the application above it, so app has to stay declared first.
    engine::Scene& scene = app.GetScene();
};

TEST_F(SceneObjectExtensionsTest, FirstAnswerStaysInForce) {
    engine::GameObject& object = scene.CreateGameObject("a");
    EXPECT_EQ(SceneObjectExtensions::GetCachedComponent<Marker>(object), nullptr);
    object.AddComponent<Marker>();
    EXPECT_EQ(SceneObjectExtensions::GetCachedComponent<Marker>(object), nullptr)
        << "a cached 'none' is returned as none";
    EXPECT_EQ(SceneObjectExtensions::GetCachedComponents<Marker>(object).size(), 1u)
        << "each lookup has its own cache";
    object.AddComponent<Marker>();
    // The list was remembered with one entry, so the second Marker does not appear.
    EXPECT_EQ(SceneObjectExtensions::GetCachedComponents<Marker>(object).size(), 1u);
}

TEST_F(SceneObjectExtensionsTest, ParentLookupsDifferOnInactiveAncestors) {
    engine::GameObject& root = scene.CreateGameObject("root");
    Marker& marker = root.AddComponent<Marker>();
    engine::GameObject& child = scene.CreateGameObject("child", &root.transform());
    engine::GameObject& other = scene.CreateGameObject("other", &root.transform());
    // Switched off before the first lookup, since an answer given earlier would have been
    // remembered.
    root.SetActive(false);

    EXPECT_EQ(SceneObjectExtensions::GetCachedParentComponent<Marker>(child), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetCachedInactiveComponentInParent<Marker>(other), &marker);
    // Unlike the single lookup on the same child, the plural one does find the Marker on the
    // inactive root.
    EXPECT_EQ(SceneObjectExtensions::GetCachedParentComponents<Marker>(child).size(), 1u);
}

TEST_F(SceneObjectExtensionsTest, CachedComponentThatWasFreedReadsAsNone) {
    engine::GameObject& object = scene.CreateGameObject("a");
    Marker& marker = object.AddComponent<Marker>();
    EXPECT_EQ(SceneObjectExtensions::GetCachedComponent<Marker>(object), &marker);
    scene.Destroy(marker);
    // Destroy takes effect during the step; the remembered reference must then read as null and
    // not as a dangling pointer.
    app.Step(0.0f);
    EXPECT_EQ(SceneObjectExtensions::GetCachedComponent<Marker>(object), nullptr);
}

}  // namespace
