/*
 * Renders small scenes offscreen and compares each picture with a stored golden image, backed by
 * draw-call counts and, for the dissolve and the interface, by checks of single pixels. A test
 * fills the fixture's app with a camera, lights and shapes, or hands interface draw lists straight
 * to Render, and renders once. The statistics describe that render, so they are read after it. The
 * pixel checks say in plain numbers what must hold even if a golden image is replaced.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/GoldenImage.h"
#include "tests/engine/render/OffscreenRenderTest.h"

namespace engine {
namespace {

using Kind = MeshShape::Kind;

// The name must be one that Shader::Find knows, as the result is dereferenced at once. Two calls
// give two separate materials, so objects meant to share one must be given the same pointer.
std::shared_ptr<Material> MakeMaterial(const char* shader) {
    return std::make_shared<Material>(*Shader::Find(shader), shader);
}

// Two-tone stripes, 8 pixels square.
std::shared_ptr<const Image> Stripes(Color a, Color b) {
    auto image = std::make_shared<Image>(8, 8);
    for (int y = 0; y < 8; ++y) {
        // The stripes run diagonally: row 0 reads a a b b a a b b and row 1 is shifted by one, a b
        // b a a b b a. The pattern repeats after 4 pixels, so the 8-pixel image tiles without a
        // seam.
        for (int x = 0; x < 8; ++x) image->SetPixel(x, y, ((x + y) / 2) % 2 == 0 ? a : b);
    }
    return image;
}

// Sets only the direction and the strength; the position and the light's other values keep their
// defaults.
void AddLight(Application& app, Vector3 euler, float intensity) {
    GameObject& object = app.GetScene().CreateGameObject("light");
    object.transform().SetEulerAngles(euler);
    object.AddComponent<Light>().SetIntensity(intensity);
}

class SceneRendererImage : public OffscreenRenderTest {};

// Lighting, vertex colours, back-face culling, the depth test and fog: the
// far box fades into the fog colour.
TEST_F(SceneRendererImage, LitShapesWithFog) {
    AddCamera({4.0f, 3.5f, -5.0f}, {0.0f, 0.5f, 2.0f}, Camera::Projection::Perspective);
    AddLight(app, {50.0f, -30.0f, 0.0f}, 0.8f);
    RenderSettings& settings = app.Statics<RenderSettings>();
    settings.fog = true;
    settings.fogColor = {0.1f, 0.1f, 0.12f, 1.0f};
    // The box in front is about 7.8 units from the camera, just past where the fog starts. The far
    // one ends up at z = 9, about 15 units away and so almost at the end of the fog.
    settings.fogStartDistance = 7.0f;
    settings.fogEndDistance = 16.0f;
    // All six shapes go into one mesh with one material, hence the single draw call expected
    // below.
    AddShapes({{.kind = Kind::Plane, .size = {7, 0, 12}, .color = {0.55f, 0.7f, 0.5f, 1}},
               {.kind = Kind::Box,
                .position = {0, 0.5f, 0},
                .rotation = {0, 20, 0},
                .color = {0.9f, 0.55f, 0.3f, 1}},
               {.kind = Kind::Sphere,
                .position = {0, 1.3f, 0},
                .size = {0.6f, 0.6f, 0.6f},
                .color = {0.3f, 0.5f, 0.9f, 1}},
               {.kind = Kind::RoundedBox,
                .position = {-1.6f, 0.3f, 1.2f},
                .size = {1.0f, 0.6f, 0.8f},
                .color = {0.9f, 0.85f, 0.7f, 1},
                .radius = 0.15f},
               {.kind = Kind::Cylinder,
                .position = {1.4f, 0.5f, 1.0f},
                .size = {0.6f, 1.0f, 0.6f},
                .color = {0.8f, 0.3f, 0.4f, 1}},
               {.kind = Kind::Box,
                .position = {-0.5f, 0.75f, 8.0f},
                .size = {1.5f, 1.5f, 1.5f},
                .color = {0.9f, 0.9f, 0.9f, 1}}},
              {MakeMaterial("Lit")}, {0.0f, 0.0f, 1.0f});

    const Image image = Render();
    EXPECT_TRUE(MatchesGolden(image, "lit_shapes_fog"));
    EXPECT_EQ(Stats().drawCalls, 1);
}

// Each state of a grid face side by side over a grey floor: can place,
// can place and hovered, cannot place, cannot place and hovered, not empty,
// and half faded in. All six share one instanced draw.
TEST_F(SceneRendererImage, GridFaceStates) {
    Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic, 1.6f);
    camera.SetBackgroundColor({0.35f, 0.35f, 0.38f, 1.0f});
    const auto quad = MeshBuilder::FromShapes(
        std::vector<MeshShape>{{.kind = Kind::Quad, .size = {0.95f, 0.95f, 0}}});
    const auto shared = MakeMaterial("GridFace");
    struct State {
        float enabled, hovered, canPlace, notEmpty;
    };
    const State states[] = {{1, 0, 1, 0}, {1, 1, 1, 0}, {1, 0, 0, 0},
                            {1, 1, 0, 0}, {1, 0, 1, 1}, {0.5f, 0, 1, 0}};
    // Three columns and two rows, with a gap of 0.1 between faces 0.95 wide: face 4 lands at x =
    // 0, y = -0.55, in the middle of the lower row.
    for (int i = 0; i < 6; ++i) {
        GameObject& face = app.GetScene().CreateGameObject("face");
        face.transform().SetPosition(
            {-1.05f + 1.05f * static_cast<float>(i % 3), i < 3 ? 0.55f : -0.55f, 0});
        Renderer& faceRenderer = face.AddComponent<Renderer>();
        faceRenderer.SetMesh(quad);
        faceRenderer.SetSharedMaterial(shared);
        // Taken from the renderer and not from the shared pointer: six faces have to show six
        // states, so the values must belong to this face alone. It comes after SetSharedMaterial,
        // which supplies the material.
        Material& own = *faceRenderer.Materials()[0];
        own.SetFloat("_Enabled", states[i].enabled);
        own.SetFloat("_Hovered", states[i].hovered);
        own.SetFloat("_CanPlace", states[i].canPlace);
        own.SetFloat("_NotEmpty", states[i].notEmpty);
    }

    const Image image = Render();
    EXPECT_TRUE(MatchesGolden(image, "grid_face_states"));
    EXPECT_EQ(Stats().drawCalls, 1);
}

// Unpainted, half painted and fully painted room surface, with a striped
// pattern in the paint.
TEST_F(SceneRendererImage, RoomSurfaceDissolve) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic, 2.0f);
    AddLight(app, {0, 0, 0}, 0.45f);
    const auto panel = MeshBuilder::FromShapes(
        std::vector<MeshShape>{{.kind = Kind::Quad, .size = {1.2f, 3.6f, 0}}});
    auto paint = MakeMaterial("RoomSurface");
    paint->SetColor("_BaseColor", {0.8f, 0.78f, 0.72f, 1});
    paint->SetColor({0.3f, 0.6f, 0.65f, 1});
    // Neither stripe has more red than blue, so the pattern cannot turn the cool paint warm and
    // upset the comparison of channels below.
    paint->SetTexture(Shader::PropertyToID("_MainTex"),
                      Stripes({1, 1, 1, 1}, {0.75f, 0.75f, 0.8f, 1}));
    paint->SetFloat("_PatternScale", 2.0f);
    const float dissolve[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        GameObject& object = app.GetScene().CreateGameObject("panel");
        object.transform().SetPosition({-1.3f + 1.3f * static_cast<float>(i), 0, 0});
        Renderer& panelRenderer = object.AddComponent<Renderer>();
        panelRenderer.SetMesh(panel);
        panelRenderer.SetSharedMaterial(paint);
        // Set on the panel's own material. Written to the shared one, the last value would count
        // for all three panels.
        panelRenderer.Materials()[0]->SetFloat("_Dissolve", dissolve[i]);
    }

    const Image image = Render();
    EXPECT_TRUE(MatchesGolden(image, "room_surface_dissolve"));
    // The half painted panel in the middle is the one that needs a draw of its own, though it was
    // created between the other two.
    EXPECT_EQ(Stats().drawCalls, 2) << "the bare and the done panel share a draw without the noise";
    // Nothing of the paint at 0, nothing of the base at 1: the base is warm, the paint cool.
    for (int y = 8; y < 120; y += 8) {
        // Columns 25 and 103 run down inside the left and the right panel. Many rows are sampled
        // because a dissolve that is not quite complete would show as scattered patches.
        const glm::ivec4 unpainted = PixelAt(image, 25, y);
        const glm::ivec4 painted = PixelAt(image, 103, y);
        EXPECT_GT(unpainted.x, unpainted.z) << "row " << y;
        EXPECT_LT(painted.x, painted.z) << "row " << y;
    }
}

// Screen-space canvases over the scene: sorted by sort order, not by the
// order they are handed in, textured and untextured quads, and a clip.
TEST_F(SceneRendererImage, ScreenSpaceUi) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    auto checker = std::make_shared<Image>(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            checker->SetPixel(x, y,
                              (x + y) % 2 == 0 ? Color{1, 1, 1, 1} : Color{0.2f, 0.2f, 0.2f, 1});
    }
    // Corners go lower left, upper left, upper right, lower right, in canvas coordinates.
    auto box = [](float x0, float y0, float x1, float y1) {
        return std::array<Vector3, 4>{Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0},
                                      Vector3{x1, y0, 0}};
    };
    UiDrawList front;
    // The front list is handed to Render first, so only the sort order can put it on top.
    front.sortOrder = 1;
    front.AddQuad(box(10, 10, 70, 70), {0, 0}, {1, 1}, {0.9f, 0.2f, 0.2f, 1}, nullptr, {});
    front.AddQuad(box(60, 60, 120, 120), {0, 0}, {1, 1}, {1, 1, 1, 1}, checker, {});
    // The clip reads as x, y, width and height: of this wide bar only x 20 to 60 and y 90 to 110
    // remain.
    front.AddQuad(box(0, 80, 128, 128), {0, 0}, {1, 1}, {0.2f, 0.85f, 0.3f, 1}, nullptr,
                  {20, 90, 40, 20});
    UiDrawList back;
    back.AddQuad(box(0, 40, 128, 90), {0, 0}, {1, 1}, {0.2f, 0.4f, 1.0f, 0.6f}, nullptr, {});

    const Image image = Render({&front, &back});
    EXPECT_TRUE(MatchesGolden(image, "screen_space_ui"));
    // The back list's quad and the front list's first share a texture and no clip: one draw.
    EXPECT_EQ(Stats().drawCalls, 3);
    auto at = [&](int x, int y) { return PixelAt(image, x, kSize - 1 - y); };  // canvas y runs up
    EXPECT_EQ(at(40, 50), glm::ivec4(230, 51, 51, 255)) << "the front list covers the back one";
    // This point lies below the checkered quad. Blue at an alpha of 0.6 gives at least 0.6 * 255 =
    // 153, whatever the clear colour adds.
    EXPECT_GT(at(100, 50).z, 150) << "the back list shows where the front one is empty";
    EXPECT_GT(at(30, 100).y, 200) << "inside the clip";
    // The first point is inside the bar but left of its clip, and above the back list's quad,
    // which ends at y = 90.
    EXPECT_EQ(at(10, 100), at(10, 125)) << "outside the clip only the clear colour";
}

}  // namespace
}  // namespace engine
