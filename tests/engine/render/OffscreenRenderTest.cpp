/*
 * Sets up offscreen rendering for the tests that derive from the fixture, and offers helpers to
 * fill a scene and read pixels back. The context and scene renderer are static and last for a
 * suite, while the application belongs to a single test. The context has to exist before the scene
 * renderer is made and must outlive it. A test adds cameras and shapes to the application's scene,
 * calls Render and inspects the returned image with PixelAt.
 */
#include "OffscreenRenderTest.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

std::unique_ptr<GlWindow> OffscreenRenderTest::context;
std::unique_ptr<SceneRenderer> OffscreenRenderTest::sceneRenderer;

void OffscreenRenderTest::SetUpTestSuite() {
    // The software rasteriser starts a thread per core unless told otherwise.
    setenv("LP_NUM_THREADS", "2", 0);
    // The final 0 in the setenv call above keeps a value already set in the environment, and the
    // call comes before the context so that the driver can see it.
    context =
        GlWindow::Create({.width = kSize, .height = kSize, .title = "test", .offscreen = true});
    if (context) sceneRenderer = SceneRenderer::Create();
}

// Reverse order of creation, so the renderer is destroyed while its GL context still exists.
void OffscreenRenderTest::TearDownTestSuite() {
    sceneRenderer.reset();
    context.reset();
}

// A fatal failure here makes GoogleTest skip the test body, so tests can use both pointers without
// checking them.
void OffscreenRenderTest::SetUp() {
    ASSERT_NE(context, nullptr) << "no offscreen GL ES 3 context";
    ASSERT_NE(sceneRenderer, nullptr) << "the built-in shaders do not build";
    app.SetScreenSize({kSize, kSize});
}

Image OffscreenRenderTest::Render(const std::vector<const UiDrawList*>& lists) {
    sceneRenderer->Render(app.GetScene(), lists);
    return context->ReadPixels();
}

Camera& OffscreenRenderTest::AddCamera(Vector3 eye, Vector3 target, Camera::Projection projection,
                                       float orthographicSize) {
    GameObject& object = app.GetScene().CreateGameObject("camera");
    LookAt(object.transform(), eye, target);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetProjection(projection);
    camera.SetOrthographicSize(orthographicSize);
    camera.SetBackgroundColor({0.1f, 0.1f, 0.12f, 1.0f});
    return camera;
}

Renderer& OffscreenRenderTest::AddShapes(const std::vector<MeshShape>& shapes,
                                         std::vector<std::shared_ptr<Material>> materials,
                                         Vector3 position) {
    GameObject& object = app.GetScene().CreateGameObject("shapes");
    object.transform().SetPosition(position);
    Renderer& result = object.AddComponent<Renderer>();
    result.SetMesh(MeshBuilder::FromShapes(shapes));
    result.SetSharedMaterials(std::move(materials));
    return result;
}

// The target must differ from the eye, as a zero vector cannot be normalised, and the view must
// not run straight up or down, where the fixed +y gives no sideways direction.
void LookAt(Transform& transform, Vector3 eye, Vector3 target) {
    transform.SetPosition(eye);
    transform.SetRotation(glm::quatLookAtLH(glm::normalize(target - eye), Vector3{0, 1, 0}));
}

glm::ivec4 PixelAt(const Image& image, int x, int y) {
    // Rounding matters: a channel of 0.5 is 127.5 on this scale and becomes 128, where truncating
    // would give 127.
    const Color c = image.GetPixel(x, y);
    return {std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255),
            std::lround(c.a * 255)};
}

}  // namespace engine
