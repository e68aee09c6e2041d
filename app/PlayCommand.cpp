#include "app/PlayCommand.h"

#include <iostream>

#include "engine/backends/sdl/GameLoop.h"
#include "engine/core/Application.h"
#include "game/Content/ContentLoader.h"
#include "game/Scene/DecorationScene.h"

namespace {

// Enough for any level of the pack at the autoplayer's pace, so a stuck run still ends.
constexpr int kAutoplayFrameLimit = 60 * 300;

}  // namespace

int RunPlay(PlayOptions options) {
    if (options.debugLevel.empty()) {
        std::cout << "Nook: the level flow arrives with a later update; for now "
                     "`nook play --debug-level ID` plays one level's decoration."
                  << std::endl;
        return 0;
    }
    const game::ContentLoader::Result content = game::ContentLoader::Load(options.contentDir);
    if (!content.errors.empty()) {
        for (const std::string& error : content.errors) std::cerr << error << '\n';
        return 2;
    }

    engine::GameLoop::Options loop;
    loop.headless = options.headless || !engine::GameLoop::HasDisplay();
    loop.screenshot = options.screenshot;
    loop.frames = options.frames;
    if (loop.frames <= 0 && loop.headless) loop.frames = options.autoplay ? kAutoplayFrameLimit : 1;

    engine::Application::Options settings;
    settings.persistentDataPath = options.dataDir;
    engine::Application app(std::move(settings));
    app.SetScreenSize(loop.windowSize);
    const auto scene = game::DecorationScene::Build(app, content.database, options.debugLevel,
                                                    NOOK_FONT_DIR, options.autoplay);
    if (!scene) return 2;
    const int result = engine::GameLoop::Run(app, loop);
    if (result != 0) return result;
    if (options.autoplay && !scene->LevelCompleted()) {
        std::cerr << "autoplay did not complete level " << options.debugLevel << std::endl;
        return 3;
    }
    if (scene->LevelCompleted())
        std::cout << "level " << options.debugLevel << " complete" << std::endl;
    return 0;
}
