#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/LiveComponents.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The renderer reads these lists instead of the scene: a component left in
// one after it is gone would be drawn from freed memory.
TEST(LiveComponents, FollowEnablingActivationAndDestructionInCreationOrder) {
    Application app;
    Scene& scene = app.GetScene();
    GameObject& parent = scene.CreateGameObject("parent");
    std::vector<Renderer*> made;
    for (const char* name : {"a", "b", "c", "d"})
        made.push_back(&scene.CreateGameObject(name, &parent.transform()).AddComponent<Renderer>());
    Renderer& a = *made[0];
    Renderer& b = *made[1];
    Renderer& c = *made[2];
    Renderer& d = *made[3];
    const auto& live = LiveComponents<Renderer>::Of(app).All();
    using List = std::vector<Renderer*>;
    EXPECT_EQ(live, (List{&a, &b, &c, &d}));

    a.SetEnabled(false);
    EXPECT_EQ(live, (List{&b, &c, &d}));
    a.SetEnabled(true);  // back in its place, not at the end
    EXPECT_EQ(live, (List{&a, &b, &c, &d}));

    b.gameObject().SetActive(false);
    EXPECT_EQ(live, (List{&a, &c, &d}));
    parent.SetActive(false);
    EXPECT_TRUE(live.empty());
    parent.SetActive(true);
    EXPECT_EQ(live, (List{&a, &c, &d}));

    scene.Destroy(c.gameObject());  // out at once, freed at the end of the frame
    scene.Destroy(d);
    EXPECT_EQ(live, (List{&a}));
    app.Step(0.02f);
    EXPECT_EQ(live, (List{&a}));
    b.gameObject().SetActive(true);
    EXPECT_EQ(live, (List{&a, &b}));
}

}  // namespace
}  // namespace engine
