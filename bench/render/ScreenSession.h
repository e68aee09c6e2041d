#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/GlWindow.h"
#include "engine/core/Application.h"
#include "engine/math/Math.h"
#include "engine/render/gl/SceneRenderer.h"
#include "game/Content/ContentLoader.h"
#include "game/Scene/MainScene.h"

namespace game {

enum class Screen { Town, Design, HeldItem, Win, Ad };

// The real game offscreen at a window size of its own, played by its autoplayer through a
// fresh save until `screen` shows, then left alone on it (a held item's finger keeps moving)
// for frames to be timed. Open fails with a reason when the game never gets there.
class ScreenSession {
public:
    struct Options {
        Screen screen{Screen::Town};
        engine::Vector2Int size{1280, 720};
        // Empty: the level list from its start; else only this level, over and over.
        std::string level;
    };

    // Null, with `error` set, when there is no GL context or the screen was never reached.
    [[nodiscard]] static std::unique_ptr<ScreenSession> Open(const Options& options,
                                                             std::string& error);
    ~ScreenSession();
    ScreenSession(const ScreenSession&) = delete;
    ScreenSession& operator=(const ScreenSession&) = delete;

    // One step of the game, then its frame drawn; the milliseconds from the drawing's start
    // until the GPU is done, or a negative value when the screen went away.
    [[nodiscard]] double Frame();
    // A bare clear of the same window, the reference a frame is given against: its
    // milliseconds until the GPU is done.
    [[nodiscard]] double Clear();
    // Of each frame drawn since the session settled: laying out the canvases and building
    // their lists.
    [[nodiscard]] const std::vector<double>& UiBuilds() const noexcept { return _uiBuilds; }
    [[nodiscard]] int DrawCalls() const noexcept { return _drawCalls; }

private:
    ScreenSession(Screen screen, std::filesystem::path dataDir,
                  std::unique_ptr<engine::GlWindow> context);
    [[nodiscard]] bool Drive(const std::string& level, std::string& error);
    void Step();
    void Render();

    Screen _screen;
    std::filesystem::path _dataDir;
    // WARNING: declared first so that it goes last, after the GL objects made in it.
    std::unique_ptr<engine::GlWindow> _context;
    std::unique_ptr<engine::SceneRenderer> _renderer;
    ContentLoader::Result _content;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<MainScene> _scene;
    engine::Vector2 _finger;
    int _frame{0};
    int _drawCalls{0};
    std::vector<double> _uiBuilds;
};

}  // namespace game
