#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backends/sdl/GlWindow.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShape.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/SceneRenderer.h"

namespace engine {

// A small offscreen GL ES 3 context and a scene renderer shared by a test
// suite, and a fresh application per test. A machine that cannot make the
// context fails these tests: rendering is part of what they check.
class OffscreenRenderTest : public testing::Test {
protected:
    static constexpr int kSize = 128;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Renders the application's scene and the lists, and reads the frame back.
    Image Render(const std::vector<const UiDrawList*>& lists = {});
    Camera& AddCamera(Vector3 eye, Vector3 target, Camera::Projection projection,
                      float orthographicSize = 1.0f);
    // A renderer drawing the shapes with one material per sub-mesh.
    Renderer& AddShapes(const std::vector<MeshShape>& shapes,
                        std::vector<std::shared_ptr<Material>> materials,
                        Vector3 position = Vector3{0.0f});
    [[nodiscard]] const RenderStats& Stats() const { return sceneRenderer->Stats(); }

    static std::unique_ptr<GlWindow> context;
    static std::unique_ptr<SceneRenderer> sceneRenderer;
    Application app;
};

// Points a transform from `eye` at `target`, +y up.
void LookAt(Transform& transform, Vector3 eye, Vector3 target);
// The pixel at (x, y) counted from the top-left, as 0..255 channels.
glm::ivec4 PixelAt(const Image& image, int x, int y);

}  // namespace engine
