/*
 * Renders small scenes offscreen and checks both what they look like and what they cost. A test
 * builds its scene through the fixture's helpers, calls Render, then samples pixels of the
 * returned image and reads Stats, which tells of the latest Render and so must be read before the
 * next one. Where an optimisation must not show, such as instancing, skipped blending or hidden
 * surface removal, the same scene is drawn in two ways and the pixels are compared whole. Tests
 * with a table of cases reuse one application, so each case has to undo or replace what the one
 * before it put in the scene.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/render/OffscreenRenderTest.h"

namespace engine {
namespace {

using Kind = MeshShape::Kind;

// Uses the sprite shader for a plain colour that no light changes, so tests can compare exact
// pixels. The queue is set to the geometry one so that these quads are drawn as opaque objects,
// not sorted among the sprites.
std::shared_ptr<Material> Unlit(Color color) {
    auto material = std::make_shared<Material>(*Shader::Find("Sprite"));
    material->SetColor(color);
    material->SetRenderQueue(Shader::kGeometryQueue);
    return material;
}

const std::vector<MeshShape> kUnitQuad{{.kind = Kind::Quad}};

class SceneRendererTest : public OffscreenRenderTest {
protected:
    // Makes a square of the given side, facing the cameras that look along z. The layer is set on
    // the object afterwards, and the returned renderer is how a test reaches that object to change
    // or destroy it.
    Renderer& AddQuad(Color color, Vector3 position, float size, int layer = 0) {
        Renderer& quad =
            AddShapes({{.kind = Kind::Quad, .size = {size, size, 0}}}, {Unlit(color)}, position);
        quad.gameObject().SetLayer(layer);
        return quad;
    }
    glm::ivec4 Centre(const Image& image) { return PixelAt(image, kSize / 2, kSize / 2); }
};

const glm::ivec4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

TEST_F(SceneRendererTest, CamerasDrawInDepthOrderWithTheirOwnLayers) {
    // The overlay camera is created first but has the greater depth, so drawing in creation order
    // would let the world camera paint over it. Clearing depth alone keeps the world's picture
    // while forgetting its distances, which is why the green quad at z = 1 can cover the blue one
    // at z = 0.
    Camera& overlay = AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    overlay.SetDepth(1);
    overlay.SetClearFlags(Camera::Clear::DepthOnly);
    overlay.SetCullingMask(LayerMask::FromLayers({8}));
    Camera& world = AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    world.SetBackgroundColor({1, 0, 0, 1});
    world.SetCullingMask(LayerMask::FromLayers({0}));

    AddQuad({0, 0, 1, 1}, {0, 0, 0}, 1.0f, 0);   // the world camera's, half the view
    AddQuad({0, 1, 0, 1}, {0, 0, 1}, 0.5f, 8);   // the overlay's: behind, yet drawn later
    AddQuad({1, 1, 0, 1}, {0, 0, -1}, 2.0f, 9);  // in front, on a layer nobody draws
    const Image image = Render();

    EXPECT_EQ(Centre(image), kGreen);
    // 24 pixels from the middle is past the edge of the small green quad but still on the blue
    // one.
    EXPECT_EQ(PixelAt(image, kSize / 2, kSize / 2 - 24), kBlue);
    EXPECT_EQ(PixelAt(image, 4, 4), kRed);
    // One draw for each of the two quads on a drawn layer; the quad on layer 9 adds none.
    EXPECT_EQ(Stats().drawCalls, 2);
}

// A transparent quad behind an opaque one is hidden by it; an overlay one shows through.
TEST_F(SceneRendererTest, OverlayMaterialsShowThroughWhatStandsInFront) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    AddQuad({0, 0, 1, 1}, {0, 0, 0}, 1.0f);
    // The quad stands at z = 1, behind the blue one, both times, so the queue alone decides which
    // colour the middle shows. Each quad is destroyed before the next is made, so that two of them
    // are not judged together.
    for (const int queue : {Shader::kTransparentQueue, Shader::kOverlayQueue}) {
        auto material = Unlit({0, 1, 0, 1});
        material->SetRenderQueue(queue);
        Renderer& behind =
            AddShapes({{.kind = Kind::Quad, .size = {0.5f, 0.5f, 0}}}, {material}, {0, 0, 1});
        EXPECT_EQ(Centre(Render()), queue == Shader::kOverlayQueue ? kGreen : kBlue) << queue;
        app.GetScene().Destroy(behind.gameObject());
    }
}

TEST_F(SceneRendererTest, DrawsOnlyWhatIsEnabledVisibleAndMaterialised) {
    struct Case {
        const char* name;
        void (*change)(Renderer&);
    };
    const Case cases[] = {
        {"renderer disabled", [](Renderer& r) { r.SetEnabled(false); }},
        {"object inactive", [](Renderer& r) { r.gameObject().SetActive(false); }},
        {"behind the camera",
         [](Renderer& r) {
             r.transform().SetPosition({0, 0, -9});
         }},
        {"off to the side",
         [](Renderer& r) {
             r.transform().SetPosition({5, 0, 0});
         }},
        {"no material", [](Renderer& r) { r.SetSharedMaterials({nullptr}); }},
        {"layer not drawn", [](Renderer& r) { r.gameObject().SetLayer(5); }},
    };
    Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    // Inverting the mask of layer 5 leaves the other layers drawn, so the layer case fails to draw
    // for its layer alone and the other cases, on layer 0, for their own reason.
    camera.SetCullingMask(LayerMask{~LayerMask::FromLayers({5}).value});
    for (const Case& c : cases) {
        Renderer& quad = AddQuad({0, 1, 0, 1}, {0, 0, 0}, 1.0f);
        c.change(quad);
        const Image image = Render();
        // No draw call at all is the stronger claim: a quad that was submitted and merely ended up
        // outside the picture would pass the pixel check but not this one.
        EXPECT_EQ(Stats().drawCalls, 0) << c.name;
        EXPECT_NE(Centre(image), kGreen) << c.name;
        app.GetScene().Destroy(quad.gameObject());
    }
}

// The renderer keeps lists of what is live instead of searching the scene:
// what leaves them must stop drawing, and what comes back keeps its place.
TEST_F(SceneRendererTest, ComponentsThatComeAndGoDrawInTheirCreationOrder) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    // Both sprites share this one, which has no texture, so they differ by colour alone and can go
    // into the same batch.
    auto sprite = std::make_shared<Sprite>();
    auto addSprite = [&](Color color) -> SpriteRenderer& {
        SpriteRenderer& renderer =
            app.GetScene().CreateGameObject("sprite").AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.SetColor(color);
        return renderer;
    };
    // Equal in depth and order: the later one lies on top.
    SpriteRenderer& red = addSprite({1, 0, 0, 1});
    addSprite({0, 0, 1, 1});
    // Turning red off and on takes it out of the renderer's list and puts it back. Were it added
    // at the end, it would be drawn after blue and cover it; blue in the middle shows that red got
    // its old place again.
    red.SetEnabled(false);
    red.SetEnabled(true);
    EXPECT_EQ(Centre(Render()), kBlue);

    // At z = -1 the quad is nearer to the camera than the sprites at 0, so it hides them while it
    // exists.
    Renderer& quad = AddQuad({0, 1, 0, 1}, {0, 0, -1}, 1.0f);
    EXPECT_EQ(Centre(Render()), kGreen);
    app.GetScene().Destroy(quad.gameObject());
    app.Step(0.02f);  // frees it
    EXPECT_EQ(Centre(Render()), kBlue);
    // The two sprites make one batch, so a count of 1 also shows that the freed quad is no longer
    // submitted.
    EXPECT_EQ(Stats().drawCalls, 1);
}

// The room grid at its largest (12 x 8 x 12 cubes, about 1300 faces shown)
// and a level's 40 pieces of furniture must stay far below 100 draw calls.
TEST_F(SceneRendererTest, BatchesTheGridFacesOfARoomIntoOneDraw) {
    AddCamera({12, 12, -12}, {-6, 2, 6}, Camera::Projection::Orthographic, 12.0f);
    const auto face = MeshBuilder::FromShapes(kUnitQuad);
    const auto material = std::make_shared<Material>(*Shader::Find("GridFace"));
    // A fixed seed gives the same property values on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 1300; ++i) {
        GameObject& object = app.GetScene().CreateGameObject("face");
        // Fills the grid along x, then z, then y: face 157 has 157 % 12 = 1, 157 / 144 = 1 and 157
        // / 12 % 12 = 1, so it lands at (-1.5, 1, 1.5). The turn below cycles through 0, 90 and
        // 180 degrees so that neighbours differ in rotation as well.
        object.transform().SetPosition({-0.5f - static_cast<float>(i % 12),
                                        static_cast<float>(i / 144),
                                        0.5f + static_cast<float>(i / 12 % 12)});
        object.transform().SetEulerAngles({90.0f * static_cast<float>(i % 3), 0, 0});
        Renderer& renderer = object.AddComponent<Renderer>();
        renderer.SetMesh(face);
        renderer.SetSharedMaterial(material);
        // Mesh and material start out shared, but the values below differ from face to face. The
        // batch therefore has to carry them per instance; grouping only faces with equal values
        // would take many draws.
        Material& own = *renderer.Materials()[0];
        own.SetFloat("_Enabled", static_cast<float>(random() % 100) / 100.0f);
        own.SetFloat("_Hovered", static_cast<float>(random() % 2));
        own.SetFloat("_CanPlace", static_cast<float>(random() % 2));
    }
    std::uint64_t furnitureTriangles = 0;
    // Each piece is 0.01 taller than the last, so no two have the same mesh and none can be
    // instanced with another. That makes 40 draws, and with the one for all the faces 41.
    for (int i = 0; i < 40; ++i) {
        Renderer& item = AddShapes(
            {{.kind = Kind::RoundedBox, .size = {1, 0.5f + 0.01f * static_cast<float>(i), 1}},
             {.kind = Kind::Cylinder, .position = {0, 0.6f, 0}, .size = {0.2f, 0.6f, 0.2f}}},
            {std::make_shared<Material>(*Shader::Find("Lit"))},
            {-1.0f - static_cast<float>(i % 10), 0.5f, 1.0f + static_cast<float>(i / 10)});
        // The triangles of rounded boxes and cylinders are summed from the meshes instead of being
        // written down, so the check holds if their tessellation changes. A face is a quad of 2
        // triangles.
        furnitureTriangles += item.GetMesh()->TriangleCount();
    }
    Render();
    EXPECT_EQ(Stats().drawCalls, 41);
    EXPECT_EQ(Stats().triangles, 1300u * 2u + furnitureTriangles);
}

// Lit, turned, unevenly scaled and tinted pieces of furniture: one instanced
// draw of a shared mesh must leave the very pixels of a draw per piece.
TEST_F(SceneRendererTest, AnInstancedBatchDrawsWhatSeparateDrawsDraw) {
    AddCamera({4, 4, -4}, {0, 0, 0}, Camera::Projection::Orthographic, 2.5f);
    GameObject& light = app.GetScene().CreateGameObject("light");
    light.transform().SetEulerAngles({50, 150, 0});
    light.AddComponent<Light>();
    const std::vector<MeshShape> shapes{
        {.kind = Kind::RoundedBox, .size = {0.8f, 0.3f, 0.5f}, .radius = 0.05f},
        {.kind = Kind::Cylinder, .position = {0, 0.4f, 0}, .size = {0.2f, 0.5f, 0.2f}}};
    const auto material = std::make_shared<Material>(*Shader::Find("Lit"));
    // Builds the same six pieces either way, with the same places, turns, scales and tints. Only
    // the mesh differs: one object for all six, which allows a single draw, or an equal copy for
    // each, which forces six.
    auto place = [&](bool shareMesh) {
        GameObject& root = app.GetScene().CreateGameObject("pieces");
        const auto shared = MeshBuilder::FromShapes(shapes);
        for (int i = 0; i < 6; ++i) {
            GameObject& piece = app.GetScene().CreateGameObject("piece", &root.transform());
            piece.transform().SetPosition({-1.2f + 0.9f * static_cast<float>(i % 3), 0,
                                           -0.6f + 1.2f * static_cast<float>(i / 3)});
            piece.transform().SetEulerAngles({0, 35.0f * static_cast<float>(i), 0});
            // The height runs from 0.6 to 1.6 while the width stays 1 and the depth 1.3. Under
            // such uneven scales normals do not turn as positions do, so a mistake in the
            // instanced normals would show in the lighting.
            piece.transform().SetLocalScale({1.0f, 0.6f + 0.2f * static_cast<float>(i), 1.3f});
            Renderer& renderer = piece.AddComponent<Renderer>();
            renderer.SetMesh(shareMesh ? shared : MeshBuilder::FromShapes(shapes));
            renderer.SetSharedMaterial(material);
            renderer.Materials()[0]->SetColor({0.3f + 0.1f * static_cast<float>(i), 0.8f, 0.5f, 1});
        }
        return &root;
    };
    GameObject* batched = place(true);
    const Image instanced = Render();
    EXPECT_EQ(Stats().drawCalls, 1);
    // The first set must be gone before the second is placed, or both would be drawn in the same
    // spots; destroying the root takes its children along, and the step frees them.
    app.GetScene().Destroy(*batched);
    app.Step(0.02f);
    place(false);
    const Image separate = Render();
    EXPECT_EQ(Stats().drawCalls, 6);
    EXPECT_TRUE(instanced.Pixels() == separate.Pixels());
    // Two empty images would be equal as well, so the middle must differ from the corner.
    EXPECT_NE(PixelAt(separate, kSize / 2, kSize / 2), PixelAt(separate, 0, 0)) << "nothing drawn";
}

// Untextured interface quads skip sampling, and opaque ones skip blending:
// they must leave exactly what a white texture, always blended, leaves.
TEST_F(SceneRendererTest, UntexturedQuadsDrawAsAWhiteTextureDoes) {
    struct Case {
        const char* name;
        float alpha;
        float cornerAlpha;  // of the top-right corner
    };
    const Case cases[] = {
        {"translucent", 0.61f, 0.61f},
        {"opaque", 1.0f, 1.0f},
        {"opaque but for a corner", 1.0f, 0.0f},
    };
    AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    // Covers the middle of the view but not its corners, so a panel that lets anything through
    // looks different in the two places.
    AddQuad({0.2f, 0.5f, 0.9f, 1}, {0, 0, 0}, 1.0f);
    const auto white = std::make_shared<Image>(2, 2, Color{1, 1, 1, 1});
    for (const Case& c : cases) {
        auto panel = [&](const std::shared_ptr<const Image>& texture) {
            UiDrawList list;
            list.AddQuad({Vector3{0, 0, 0}, Vector3{0, kSize, 0}, Vector3{kSize, kSize, 0},
                          Vector3{kSize, 0, 0}},
                         {0, 0}, {1, 1}, {0.06f, 0.37f, 0.81f, c.alpha}, texture, {});
            // The quad is stored as two triangles of three vertices each, and its top-right corner
            // belongs to both, at 2 and 4. Changing just one of them would tear the fade along the
            // diagonal. In the last case this corner alone is clear, so judging opacity by another
            // vertex would wrongly skip blending.
            for (const std::size_t topRight : {2, 4})
                list.vertices[topRight].color.a = c.cornerAlpha;
            return Render({&list});
        };
        const Image textured = panel(white);
        const Image untextured = panel(nullptr);
        EXPECT_TRUE(textured.Pixels() == untextured.Pixels()) << c.name;
        // Guards against both panels being wrong in the same way: an opaque one must look the same
        // in the middle and near the corner, a see-through one must not.
        const bool seeThrough = c.alpha < 1.0f || c.cornerAlpha < 1.0f;
        EXPECT_EQ(Centre(untextured) != PixelAt(untextured, kSize - 2, kSize - 2), seeThrough)
            << c.name << ": the quad beneath shows through";
    }
}

TEST_F(SceneRendererTest, SpritesSortByOrderBeforeDistance) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    auto sprite = std::make_shared<Sprite>();
    auto addSprite = [&](Color color, float z, int order) {
        SpriteRenderer& renderer =
            app.GetScene().CreateGameObject("sprite").AddComponent<SpriteRenderer>();
        renderer.transform().SetPosition({0, 0, z});
        renderer.SetSprite(sprite);
        renderer.SetColor(color);
        renderer.SetSortingOrder(order);
    };
    // By distance alone the blue sprite, at z = 1, would be drawn first and then covered by this
    // one at -1. Its order 1 against 0 has to win over that.
    addSprite({1, 0, 0, 1}, -1.0f, 0);  // nearer, but drawn first
    addSprite({0, 0, 1, 1}, 1.0f, 1);
    EXPECT_EQ(Centre(Render()), kBlue);
}

// A flat backdrop behind everything costs a clear instead of a quad, with the
// same pixels; anything that could show the difference keeps the quad.
TEST_F(SceneRendererTest, ABackdropFillingTheViewIsDrawnAsAClear) {
    struct Case {
        const char* name;
        float alpha;
        bool textured;
        float depth;  // the backdrop's; the blue quad stands at 0
        float size;
        Camera::Clear clear;
        int drawCalls;
        glm::ivec4 centre;
        glm::ivec4 corner;
    };
    // The blue quad always costs one draw, so 1 means the backdrop became a clear and 2 that it
    // stayed a quad. In front of the room it has to stay, since a clear would end up behind the
    // blue quad. The half-transparent green over red gives 0.5 x 255 = 127.5 in both channels,
    // hence 128. At size 1.5 it leaves the red background in the corners.
    const Case cases[] = {
        {"behind the room, filling the view", 1, false, 3, 10, Camera::Clear::Color, 1, kBlue,
         kGreen},
        {"over an earlier camera's picture", 1, false, 3, 10, Camera::Clear::DepthOnly, 1, kBlue,
         kGreen},
        {"translucent", 0.5f, false, 3, 10, Camera::Clear::Color, 2, kBlue, {128, 128, 0, 255}},
        {"textured", 1, true, 3, 10, Camera::Clear::Color, 2, kBlue, kGreen},
        {"in front of the room", 1, false, -1, 10, Camera::Clear::Color, 2, kGreen, kGreen},
        {"smaller than the view", 1, false, 3, 1.5f, Camera::Clear::Color, 2, kBlue, kRed},
    };
    for (const Case& c : cases) {
        // Each case under its own root, put away once it is checked.
        GameObject& root = app.GetScene().CreateGameObject(c.name);
        Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
        camera.SetBackgroundColor({1, 0, 0, 1});
        camera.SetClearFlags(c.clear);
        // The root stands at the origin, unturned and unscaled, so hanging the camera and the quad
        // under it does not move them.
        camera.transform().SetParent(&root.transform());
        AddQuad({0, 0, 1, 1}, {0, 0, 0}, 1.0f).transform().SetParent(&root.transform());
        SpriteRenderer& backdrop = app.GetScene()
                                       .CreateGameObject("backdrop", &root.transform())
                                       .AddComponent<SpriteRenderer>();
        backdrop.transform().SetPosition({0, 0, c.depth});
        backdrop.transform().SetLocalScale(Vector3{c.size});
        auto sprite = std::make_shared<Sprite>();
        if (c.textured) sprite->texture = std::make_shared<Image>(2, 2, Color{1, 1, 1, 1});
        backdrop.SetSprite(sprite);
        backdrop.SetColor({0, 1, 0, c.alpha});
        backdrop.SetSortingOrder(-100);
        if (c.clear == Camera::Clear::DepthOnly) {
            // What an earlier camera left: red.
            Camera& earlier = AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
            // This camera draws no objects, as its mask is empty, but its clear paints the view
            // red. A backdrop lost under the later camera, which clears depth only, would leave
            // that red in the corner.
            earlier.SetBackgroundColor({1, 0, 0, 1});
            earlier.SetDepth(-1);
            earlier.SetCullingMask(LayerMask{0});
            earlier.transform().SetParent(&root.transform());
        }

        const Image image = Render();
        EXPECT_EQ(Stats().drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(Centre(image), c.centre) << c.name;
        const glm::ivec4 corner = PixelAt(image, 2, 2);
        // Rounding may fall either way when a blend gives 127.5, so one step of difference is
        // allowed per channel.
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(corner[channel], c.corner[channel], 1) << c.name << " channel " << channel;
        // Deactivating the root stops its cameras and its renderers together; otherwise they would
        // add draws and pixels to the next case.
        root.SetActive(false);
    }
}

// A full-screen tap area that shows nothing lies between two plain panels: it
// must not be drawn (so the panels are one draw), leave every pixel as it
// was, and still catch touches.
TEST_F(SceneRendererTest, AnImageThatShowsNothingIsNotDrawnButStillHit) {
    struct Case {
        const char* name;
        float alpha;
        int drawCalls;
    };
    // What counts is the alpha after rounding to a byte: 0.001 x 255 = 0.255 becomes 0 and the
    // image is skipped, while 1/255 becomes 1 and it is drawn. Then it comes between the panels
    // with a texture of its own, so back, tap area and front take 3 draws.
    const Case cases[] = {
        {"clear", 0.0f, 1},
        {"below half a byte of alpha", 0.001f, 1},
        {"one byte of alpha", 1.0f / 255.0f, 3},
    };
    Scene& scene = app.GetScene();
    Canvas& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    auto panel = [&](const char* name, Vector2 low, Vector2 high, Color color) -> UiImage& {
        GameObject& object = scene.CreateGameObject(name, &canvas.transform());
        RectTransform& rect = RectTransform::Of(object);
        rect.SetAnchors(low, high);
        // With no extra size the rectangle is exactly the box between its anchors, as fractions of
        // the canvas: the front panel covers the middle half of it each way.
        rect.SetSizeDelta(Vector2{0.0f});
        UiImage& image = object.AddComponent<UiImage>();
        image.SetColor(color);
        return image;
    };
    panel("Back", Vector2{0.0f}, Vector2{1.0f}, {0, 0, 1, 1});
    UiImage& tapArea = panel("TapArea", Vector2{0.0f}, Vector2{1.0f}, {1, 1, 1, 0});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Image>(2, 2, Color{1, 0, 0, 1});
    tapArea.SetSprite(sprite);  // another texture: drawn, it splits the panels' draw
    panel("Front", Vector2{0.25f}, Vector2{0.75f}, {0, 1, 0, 1});

    // The frame without the tap area is the reference for the cases below. If the two panels did
    // not make one draw here, the counts in the table would mean nothing, hence the ASSERT.
    tapArea.gameObject().SetActive(false);
    const Image without = Render(Canvas::CollectDrawLists(scene));
    ASSERT_EQ(Stats().drawCalls, 1);
    tapArea.gameObject().SetActive(true);
    for (const Case& c : cases) {
        tapArea.SetColor({1, 1, 1, c.alpha});
        const Image image = Render(Canvas::CollectDrawLists(scene));
        EXPECT_EQ(Stats().drawCalls, c.drawCalls) << c.name;
        // At one byte of alpha the red image may tint the panels slightly, so only the cases that
        // skip it are held to the reference.
        if (c.drawCalls == 1) {
            EXPECT_EQ(image.Pixels(), without.Pixels()) << c.name;
        }
        // This point lies outside the front panel, so the tap area is the topmost thing there; it
        // must win over the back panel even when it was left out of the drawing.
        EXPECT_EQ(canvas.Raycast({4.0f, 4.0f}), &tapArea) << c.name;
    }
}

// A screen panel that replaces every pixel hides the world: its cameras draw
// nothing. Any panel that lets a pixel of the world through keeps them.
TEST_F(SceneRendererTest, CamerasUnderAnOpaqueFullScreenPanelDrawNothing) {
    struct Case {
        const char* name;
        float alpha;
        std::shared_ptr<const Image> texture;
        Vector2 low;
        Vector2 high;
        Vector4 clip;
        int drawCalls;
    };
    constexpr float kFull = static_cast<float>(kSize);
    const auto opaque = std::make_shared<Image>(2, 2, Color{0, 1, 0, 1});
    const auto seeThrough = std::make_shared<Image>(2, 2, Color{0, 1, 0, 1});
    // One texel at 0.99 is enough to let the world through. It shows that each texel is looked at,
    // not just the first one or an average.
    seeThrough->SetPixel(1, 0, {0, 1, 0, 0.99f});
    // Count 1 is the panel alone, 2 the blue quad and then the panel. The panel in the last case
    // has a clip rectangle as large as the screen and would still hide everything, yet any clip
    // here keeps the world and goes without the masking draw too.
    const Case cases[] = {
        {"opaque over the whole screen", 1.0f, nullptr, {0, 0}, {kFull, kFull}, {}, 1},
        {"beyond the screen", 1.0f, nullptr, {-9, -9}, {kFull + 9, kFull + 9}, {}, 1},
        {"nearly opaque", 0.96f, nullptr, {0, 0}, {kFull, kFull}, {}, 2},
        {"textured, every texel opaque", 1.0f, opaque, {0, 0}, {kFull, kFull}, {}, 1},
        {"textured, a texel see-through", 1.0f, seeThrough, {0, 0}, {kFull, kFull}, {}, 2},
        // The world is drawn, bar the pixels under the panel: a depth-only draw masks them.
        {"a pixel row short", 1.0f, nullptr, {0, 1}, {kFull, kFull}, {}, 3},
        {"clipped", 1.0f, nullptr, {0, 0}, {kFull, kFull}, {0, 0, kFull, kFull}, 2},
    };
    AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    AddQuad({0, 0, 1, 1}, {0, 0, 0}, 1.0f);
    for (const Case& c : cases) {
        UiDrawList panel;
        panel.AddQuad({Vector3{c.low, 0}, Vector3{c.low.x, c.high.y, 0}, Vector3{c.high, 0},
                       Vector3{c.high.x, c.low.y, 0}},
                      {0, 0}, {1, 1}, {0, 1, 0, c.alpha}, c.texture, c.clip);
        const Image image = Render({&panel});
        EXPECT_EQ(Stats().drawCalls, c.drawCalls) << c.name;
        if (c.drawCalls == 1) {
            // Samples the corners, the edges and the middle, because a panel that missed a border
            // would leave undrawn pixels there once the cameras are skipped.
            for (const int y : {0, kSize / 2, kSize - 1}) {
                for (const int x : {0, kSize / 2, kSize - 1})
                    EXPECT_EQ(PixelAt(image, x, y), kGreen) << c.name << " at " << x << ", " << y;
            }
        }
    }
}

// What opaque panels hide is not drawn, and the frame is the same to the
// byte as the one drawn with everything listed.
TEST_F(SceneRendererTest, InterfaceUnderAnOpaquePanelIsNotDrawnYetTheFrameIsTheSame) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    AddQuad({0.9f, 0.3f, 0.1f, 1}, {0, 0, 0}, 1.9f);  // wider than the button
    auto picture = std::make_shared<Image>(2, 2, Color{0.8f, 0.7f, 0.1f, 1});
    picture->SetPixel(1, 1, {0.1f, 0.9f, 0.5f, 0.3f});
    // Opaque but for a corner, as a rounded button's picture; the button samples its left half.
    auto rounded = std::make_shared<Image>(8, 8, Color{0.3f, 0.5f, 0.9f, 1});
    // The button's texture coordinates stop at 0.5, so of 8 columns it uses the left 4 and never
    // reaches this clear texel in column 7. It therefore counts as opaque only if the sampled part
    // is judged, not the whole picture.
    rounded->SetPixel(7, 7, {0.3f, 0.5f, 0.9f, 0});
    auto quad = [](UiDrawList& list, Vector2 low, Vector2 high, Color color,
                   const std::shared_ptr<const Image>& texture, Vector2 uvMax = {1, 1}) {
        list.AddQuad({Vector3{low, 0}, Vector3{low.x, high.y, 0}, Vector3{high, 0},
                      Vector3{high.x, low.y, 0}},
                     {0, 0}, uvMax, color, texture, {});
    };
    // Like a full-screen ad over the game's buttons: a picture half under the
    // ad's button, one wholly under it, the dimmer, the button, its label.
    auto frame = [&](const std::shared_ptr<const Image>& buttonTexture, bool removeHidden) {
        UiDrawList game;
        quad(game, {10.3f, 12.5f}, {60.2f, 58.7f}, {1, 1, 1, 1}, picture);
        quad(game, {40.0f, 44.0f}, {52.5f, 50.0f}, {1, 1, 1, 0.8f}, picture);
        UiDrawList ad;
        // Puts the ad over the game's list, so its button hides what the game draws beneath it.
        ad.sortOrder = 1;
        quad(ad, {0, 0}, {kSize, kSize}, {0.06f, 0.06f, 0.08f, 0.96f}, nullptr);
        quad(ad, {29.3f, 31.7f}, {101.6f, 103.2f}, {0.22f, 0.42f, 0.68f, 1}, buttonTexture,
             {0.5f, 1.0f});
        quad(ad, {35.0f, 60.0f}, {90.0f, 70.0f}, {1, 1, 1, 0.9f}, picture);
        // The switch belongs to the renderer and would outlast this frame, so it is turned on
        // again right after Render. Stats still tells of the frame just drawn, whichever way it
        // was made.
        sceneRenderer->SetHiddenSurfaceRemoval(removeHidden);
        const Image image = Render({&game, &ad});
        sceneRenderer->SetHiddenSurfaceRemoval(true);
        return std::pair{image, Stats().triangles};
    };
    for (const auto& button :
         {std::shared_ptr<const Image>{}, std::shared_ptr<const Image>{rounded}}) {
        const char* name = button ? "textured button" : "plain button";
        const auto [reference, allTriangles] = frame(button, false);
        const auto [image, triangles] = frame(button, true);
        EXPECT_TRUE(image.Pixels() == reference.Pixels()) << name;
        // The world's 2, the half-covered picture's 2, the dimmer's 8 pieces, the
        // button's 2, the label's 2; and 2 masking the world under the button.
        EXPECT_EQ(allTriangles, 2u + 2 + 2 + 2 + 2 + 2) << name;
        // The small picture from (40, 44) to (52.5, 50) lies wholly inside the button and drops
        // out, saving 2. The dimmer is cut around the button into 8 pieces, 16 triangles in place
        // of 2, and the mask adds 2. So 12 become 26: the removal saves covered pixels, not
        // triangles.
        EXPECT_EQ(triangles, 2u + 2 + 16 + 2 + 2 + 2) << name;
        EXPECT_NE(PixelAt(image, 64, 64), PixelAt(image, 5, 5)) << name << ": the button shows";
    }
}

TEST_F(SceneRendererTest, ParticlesDrawAsSoftCameraFacingDots) {
    // Looks from a slant on purpose: a dot lying flat in the world's axes would appear squashed,
    // while one turned to the camera keeps its full width.
    Camera& camera = AddCamera({3, 4, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    camera.SetBackgroundColor({0, 0, 0, 1});
    ParticleSystem& particles =
        app.GetScene().CreateGameObject("sparks").AddComponent<ParticleSystem>();
    // Without speed the particle stays at the origin, where the camera looks, so the dot sits in
    // the middle of the image.
    particles.SetStartSpeed(0.0f);
    particles.SetStartSize(1.0f);
    particles.SetStartColor({0, 1, 0, 1});
    particles.SetShape(ParticleSystem::Shape::Point);
    particles.Emit(1);
    ASSERT_EQ(particles.Particles().size(), 1u);

    const Image image = Render();
    EXPECT_EQ(Stats().drawCalls, 1);
    EXPECT_GT(Centre(image).y, 240) << "a solid middle";
    // The dot is one unit across and the view two: its rim lies a quarter of the view out.
    EXPECT_LT(PixelAt(image, kSize / 2 + 30, kSize / 2).y, 30) << "a faded rim";
    EXPECT_EQ(PixelAt(image, kSize / 2 + 40, kSize / 2).y, 0) << "round, not square";
}

TEST_F(SceneRendererTest, WorldSpaceCanvasesDrawThroughTheCameraOnTheirLayer) {
    Camera& camera = AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    AddQuad({0, 0, 1, 1}, {0, 0, 1}, 2.0f);  // behind the canvas
    UiDrawList canvas;
    canvas.space = UiDrawList::Space::World;
    canvas.layer = 5;
    // In world space these corners are units: a square of side 1 around the origin, in front of
    // the blue quad at z = 1.
    canvas.AddQuad({Vector3{-0.5f, -0.5f, 0}, Vector3{-0.5f, 0.5f, 0}, Vector3{0.5f, 0.5f, 0},
                    Vector3{0.5f, -0.5f, 0}},
                   {0, 0}, {1, 1}, {0, 1, 0, 1}, nullptr, {});
    EXPECT_EQ(Centre(Render({&canvas})), kGreen);
    // Close to the edge of the image the canvas has ended and the larger blue quad shows, so the
    // canvas was neither stretched over the screen nor measured in pixels.
    EXPECT_EQ(PixelAt(Render({&canvas}), kSize / 2, 8), kBlue) << "world units, not pixels";

    // Leaves out layer 5, the canvas's, but keeps the quad's layer 0, so the same draw list now
    // has to vanish from the middle.
    camera.SetCullingMask(LayerMask::FromLayers({0}));
    EXPECT_EQ(Centre(Render({&canvas})), kBlue);
}

// A draw's program has only the optional parts it needs built in, so a
// material that gains or loses its texture, or fog that comes on or goes
// off, must change what the very next frame draws.
TEST_F(SceneRendererTest, OptionalShaderPartsFollowMaterialsAndFog) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    const glm::ivec4 white{255, 255, 255, 255};
    // The same material is changed between renders while its object stays as it is, so a program
    // chosen once and kept would show the old picture.
    Material& unlit = *AddQuad({1, 1, 1, 1}, {0, 0, 0}, 2.0f).Materials()[0];
    const int mainTexture = Shader::PropertyToID("_MainTex");
    EXPECT_EQ(Centre(Render()), white);
    unlit.SetTexture(mainTexture, std::make_shared<Image>(2, 2, Color{0, 0, 1, 1}));
    EXPECT_EQ(Centre(Render()), kBlue) << "texture set";
    unlit.SetTexture(mainTexture, nullptr);
    EXPECT_EQ(Centre(Render()), white) << "texture unset";

    // Stands in front of the white quad, so from here on the middle of the image is the lit box.
    AddShapes({{.kind = Kind::Box, .size = {2, 2, 0.1f}}},
              {std::make_shared<Material>(*Shader::Find("Lit"))}, {0, 0, -1});
    // The unfogged colour is remembered, not written down, and must not be green already, or the
    // fog check would prove nothing. The last check expects this very colour back.
    const glm::ivec4 clearAir = Centre(Render());
    EXPECT_NE(clearAir, kGreen);
    RenderSettings& settings = app.Statics<RenderSettings>();
    // The camera is at z = -5 and the front of the box at -1.05, nearly 4 units away and far past
    // the end at 0.5, so the fog's green replaces the box's colour fully.
    settings.fogColor = {0, 1, 0, 1};
    settings.fogStartDistance = 0.0f;
    settings.fogEndDistance = 0.5f;  // everything lies beyond: all fog
    settings.fog = true;
    EXPECT_EQ(Centre(Render()), kGreen) << "fog on";
    settings.fog = false;
    EXPECT_EQ(Centre(Render()), clearAir) << "fog off";
}

TEST_F(SceneRendererTest, ShadersOfOnesOwnDrawWhatTheirSourcesSay) {
    // One the same as "Sprite" may draw with its program; one of other sources may not.
    const Shader& sprite = *Shader::Find("Sprite");
    // Rewrites the place where the fragment shader assigns its output, so that it begins with
    // solid green and what followed is multiplied by nought. The old expression stays in the
    // source and its inputs remain used. The 10 is the length of the text searched for; if that
    // text were absent, find would give npos and replace would throw.
    const std::string green = std::string(sprite.FragmentSource())
                                  .replace(sprite.FragmentSource().find("o_color = "), 10,
                                           "o_color = vec4(0, 1, 0, 1) + 0.0 * ");
    // Takes everything but the name and the fragment source from the sprite shader, so a
    // difference in the picture can come only from that source.
    const auto own = [&](std::string_view fragment) {
        return Shader({"Own", sprite.VertexSource(), fragment, sprite.RenderQueue(), false,
                       sprite.Properties(), sprite.Keywords()});
    };
    const Shader same = own(sprite.FragmentSource());
    const Shader greenOnly = own(green);
    AddCamera({0, 0, -5}, {0, 0, 0}, Camera::Projection::Orthographic);
    Material& material = *AddQuad({1, 0, 0, 1}, {0, 0, 0}, 2.0f).Materials()[0];
    EXPECT_EQ(Centre(Render()), kRed) << "the sprite shader";
    // Whether or not the program is shared, the quad must stay red here. The green shader after it
    // has the same name and vertex source, so matching on those alone would keep drawing red.
    material.SetShader(same);
    EXPECT_EQ(Centre(Render()), kRed) << "the same sources";
    material.SetShader(greenOnly);
    EXPECT_EQ(Centre(Render()), kGreen) << "other sources";
}

TEST_F(SceneRendererTest, TexturesFollowTheirImagesChanges) {
    // The draw list keeps pointing at this one image through both renders; nothing but its pixels
    // changes in between.
    auto picture = std::make_shared<Image>(2, 2, Color{1, 0, 0, 1});
    UiDrawList list;
    list.AddQuad(
        {Vector3{0, 0, 0}, Vector3{0, kSize, 0}, Vector3{kSize, kSize, 0}, Vector3{kSize, 0, 0}},
        {0, 0}, {1, 1}, {1, 1, 1, 1}, picture, {});
    EXPECT_EQ(Centre(Render({&list})), kRed);
    // Overwrites all four texels in place. A texture found again by its image's address alone
    // would still be the red one, so the renderer has to notice that the contents changed.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) picture->SetPixel(x, y, {0, 1, 0, 1});
    }
    EXPECT_EQ(Centre(Render({&list})), kGreen);
}

}  // namespace
}  // namespace engine
