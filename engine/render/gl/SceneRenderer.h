#pragma once

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// Draws a scene into the current GL ES 3 context's back buffer, sized by the
// application's ScreenSize():
//   for each enabled camera, in ascending Depth(): clear as the camera says,
//   then the renderers on the layers of its culling mask, opaque front to back,
//   then a transparent pass back to front (transparent materials, sprites,
//   particles as camera-facing quads, world-space canvases);
//   after all cameras, the screen-space canvases in ascending sort order.
// What it draws comes from the LiveComponents lists the renderers, sprites,
// particle systems, cameras and lights keep; it never searches the scene.
// Lighting: the first active directional Light, with RenderSettings' ambient
// light and fog. No shadows: on the software rasterisers we must also run on,
// a shadow pass would double the cost of every frame.
//
// Renderers sharing a mesh and a material (up to per-instance values such as
// the grid face's flags) are drawn in one instanced call. A draw uses its
// shader built with only the keywords it needs (a main texture, fog); a set
// of keywords builds the first time a draw needs it. Shaders with the same
// sources and properties share their programs.
class SceneRenderer {
public:
    // Needs the GL context made current by GlWindow, for its whole life;
    // nullptr (with the compiler's log) when the canvases' shader does not
    // build. The other built-ins build once the first frame is drawn; one
    // that does not build logs its error and draws nothing.
    [[nodiscard]] static std::unique_ptr<SceneRenderer> Create();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Render(Scene& scene, const std::vector<const UiDrawList*>& uiLists);
    // Draw calls and triangles of the last Render.
    [[nodiscard]] const RenderStats& Stats() const noexcept;
    // On by default: what opaque screen rectangles hide, of the interface
    // before them and of the world, is not drawn. Off, everything is drawn as
    // listed, the same frame at a higher cost (to check that it is the same).
    void SetHiddenSurfaceRemoval(bool on) noexcept;

private:
    struct Impl;
    explicit SceneRenderer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
