// One window's first frame in a process of its own, as a player starting the
// game waits for it: libraries loaded, window and context made, first frame
// drawn. "bare" clears an SDL2 + GL ES 3 window once; "room" draws the
// benchmark room; "game" draws the game's own first screen on a fresh
// install, its content loaded and scene built before the window opens, as
// `nook play` does. The clock starts as main does, so the game's loading
// counts. Prints the phases in milliseconds on one line: total, context
// (everything up to a ready context: the game's loading too), shaders, scene
// (the game: its first step), render.
#include <GLES3/gl3.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../render/BenchRoom.h"
#include "../render/BenchTime.h"
#include "engine/backends/sdl/GlWindow.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/Content/ContentLoader.h"
#include "game/Scene/MainScene.h"

int main(int argc, char** argv) {
    using engine::BenchClock;
    using engine::Milliseconds;
    const BenchClock::time_point start = BenchClock::now();
    const std::string_view what = argc == 2 ? argv[1] : "";
    if (what != "bare" && what != "room" && what != "game") {
        std::fprintf(stderr, "usage: %s bare|room|game\n", argv[0]);
        return 2;
    }
    engine::Application app;  // a fresh data directory: the game opens as on a new install
    app.SetScreenSize({1280, 720});
    std::unique_ptr<game::MainScene> mainScene;
    if (what == "game") {
        const game::ContentLoader::Result content = game::ContentLoader::Load(NOOK_CONTENT_DIR);
        std::vector<std::string> errors = content.errors;
        if (errors.empty()) {
            game::MainScene::Options options;
            options.contentDir = NOOK_CONTENT_DIR;
            options.fontDir = NOOK_FONT_DIR;
            mainScene = game::MainScene::Build(app, content.database, options, errors);
        }
        for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
        if (!mainScene) return 1;
    }

    const auto context = engine::GlWindow::Create(
        {.width = 1280, .height = 720, .title = "bench", .offscreen = true});
    if (!context) {
        std::fprintf(stderr, "no offscreen GL ES 3 context\n");
        return 1;
    }
    const BenchClock::time_point contextReady = BenchClock::now();
    BenchClock::time_point shadersReady = contextReady;
    BenchClock::time_point sceneReady = contextReady;
    if (what == "bare") {
        glClearColor(0.9f, 0.85f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        context->Finish();
    } else {
        const auto renderer = engine::SceneRenderer::Create();
        if (!renderer) {
            std::fprintf(stderr, "the built-in shaders do not build\n");
            return 1;
        }
        shadersReady = BenchClock::now();
        std::optional<engine::BenchRoom> room;
        if (what == "room") {
            room.emplace(app);
        } else {
            app.Step(1.0 / 60.0);
        }
        sceneReady = BenchClock::now();
        renderer->Render(app.GetScene(),
                         room ? room->UiLists() : engine::Canvas::CollectDrawLists(app.GetScene()));
        context->Finish();
    }
    const BenchClock::time_point end = BenchClock::now();
    std::printf("%.3f %.3f %.3f %.3f %.3f\n", Milliseconds(end - start),
                Milliseconds(contextReady - start), Milliseconds(shadersReady - contextReady),
                Milliseconds(sceneReady - shadersReady), Milliseconds(end - sceneReady));
    return 0;
}
