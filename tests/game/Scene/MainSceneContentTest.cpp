/*
 * Checks that MainScene::Build takes its layout from the content database it is given. The tests
 * copy the shipped database, change or drop its layout, build through BuildWith, and look at the
 * scene's objects or the reported errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

using ::testing::Contains;

class MainSceneContent : public MainSceneTest {
protected:
    // Launch builds from the shipped database and asserts success; this takes other content and
    // leaves the result to the caller. It replaces app without clearing scene first, as Launch
    // does, so call it while scene is still empty.
    std::unique_ptr<MainScene> BuildWith(const ContentDatabase& content,
                                         std::vector<std::string>& errors) {
        app = std::make_unique<engine::Application>(data.Options());
        app->SetScreenSize(screenSize);
        MainScene::Options options;
        options.contentDir = NOOK_CONTENT_DIR;
        options.fontDir = NOOK_FONT_DIR;
        return MainScene::Build(*app, content, options, errors);
    }
};

// A designer's change to scene.json reaches the scene without a build.
TEST_F(MainSceneContent, TheSceneIsLaidOutAsTheContentSays) {
    ContentDatabase content = Shipped().database;
    // The layout is const and shared with the shipped database, so it is copied, edited and put
    // back as a new object; the shipped values stay as they were.
    SceneLayout layout = *content.scene;
    layout.camera.background = {0.1f, 0.2f, 0.3f, 1.0f};
    layout.light.rotation = {30.0f, 120.0f, 0.0f};
    layout.fog.start = 12.0f;
    layout.town.housePosition = {2.0f, 0.0f, -3.0f};
    content.scene = std::make_shared<const SceneLayout>(layout);
    std::vector<std::string> errors;
    // Kept in the fixture's member because Objects() reads from it.
    scene = BuildWith(content, errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front());

    EXPECT_EQ(Objects().mainCamera->BackgroundColor(), layout.camera.background);
    const engine::GameObject* light = app->GetScene().Find("Directional Light");
    ASSERT_NE(light, nullptr);
    const engine::Vector3 angles = light->transform().EulerAngles();
    EXPECT_NEAR(angles.x, 30.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 120.0f, 1e-3f);
    EXPECT_EQ(app->Statics<engine::RenderSettings>().fogStartDistance, 12.0f);
    const engine::GameObject* house = app->GetScene().Find("HousePreview");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->transform().Position(), layout.town.housePosition);
}

TEST_F(MainSceneContent, WithoutALayoutTheSceneIsNotBuilt) {
    ContentDatabase content = Shipped().database;
    // Only this copy loses its layout. Build must return null and report the reason, not fall back
    // on defaults.
    content.scene = nullptr;
    std::vector<std::string> errors;
    EXPECT_EQ(BuildWith(content, errors), nullptr);
    EXPECT_THAT(errors, Contains("scene.json: the scene's layout did not load"));
}

}  // namespace
}  // namespace game
