/*
 * Takes a LiveCounts snapshot of an application when fresh, after filling it and after releasing
 * most of it again. The snapshots are compared as differences from the fresh one, so whatever an
 * application holds from the start cancels out.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/LiveCounts.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"

namespace {

using engine::Application;
using engine::LiveCounts;

struct Listener {
    void OnEvent() {}
    void OnOther(int /*value*/) {}
};

struct Idle : engine::Component {};

TEST(LiveCounts, CountsWhatTheApplicationHoldsAndTheMemoryOfTheProcess) {
    Application app;
    const LiveCounts empty = LiveCounts::Of(app);

    Listener listener;
    app.Events().Register("a", &listener, &Listener::OnEvent);
    // The repeat is not merged with the first registration: two for "a" and one for "b" make 3.
    app.Events().Register("a", &listener, &Listener::OnEvent);
    app.Events().Register("b", &listener, &Listener::OnOther);
    engine::GameObject& parent = app.GetScene().CreateGameObject("parent");
    engine::GameObject& child = app.GetScene().CreateGameObject("child", &parent.transform());
    child.AddComponent<Idle>();
    child.SetActive(false);  // still held, so still counted
    child.AddComponent<Idle>();
    engine::TweenPositionX(parent.transform(), 1.0f, 1.0f);

    const LiveCounts held = LiveCounts::Of(app);
    EXPECT_EQ(held.eventHandlers - empty.eventHandlers, 3);
    EXPECT_EQ(held.gameObjects - empty.gameObjects, 2u);
    EXPECT_EQ(held.components - empty.components, 2u);
    EXPECT_EQ(held.tweens - empty.tweens, 1u);
    // Stops the test here when there is no figure, as the next line dereferences it.
    ASSERT_TRUE(held.residentKilobytes);
    EXPECT_GT(*held.residentKilobytes, 1000u);

    // Takes away one of the two equal registrations, so 3 becomes 2.
    app.Events().Unregister("a", &listener, &Listener::OnEvent);
    app.GetScene().Destroy(parent);
    // The counts are read after a step, which gives the destruction a frame to take effect.
    // Destroying the parent takes the child and both its components along.
    app.Step(0.0f);
    const LiveCounts released = LiveCounts::Of(app);
    EXPECT_EQ(released.eventHandlers - empty.eventHandlers, 2);
    EXPECT_EQ(released.gameObjects, empty.gameObjects);
    EXPECT_EQ(released.components, empty.components);
    EXPECT_EQ(released.tweens, empty.tweens) << "a tween on a destroyed object is dropped";
}

}  // namespace
