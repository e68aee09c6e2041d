#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/InGame/PhaseManager.h"
#include "game/Scene/MainScene.h"
#include "tests/game/Content/ShippedContent.h"
#include "tests/game/Player/SaveDirectory.h"

namespace game {

// The game's own scene on the shipped content, without a window, on a data directory that
// survives relaunches within one test. Frames are 1/64 s so times add up exactly.
class MainSceneTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void Launch(std::shared_ptr<const LevelData> levelForDebug = nullptr) {
        scene.reset();
        app.reset();
        app = std::make_unique<engine::Application>(data.Options());
        app->SetScreenSize(screenSize);
        if (beforeBuild) beforeBuild(*app);
        MainScene::Options options;
        options.contentDir = NOOK_CONTENT_DIR;
        options.fontDir = NOOK_FONT_DIR;
        options.levelForDebug = std::move(levelForDebug);
        options.adLoadDelay = 0.5f;
        options.adCountdown = 1.0f;
        options.sessionsRecorded = sessionsRecorded;
        options.saveReplay = saveReplay;
        options.openEditor = openEditor;
        std::vector<std::string> errors;
        scene = MainScene::Build(*app, Shipped().database, options, errors);
        ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front());
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Step(kFrame);
    }

    // Presses and lets go at the element's centre over two frames, as a finger would.
    void Tap(engine::Component& element) {
        const auto corners = engine::RectTransform::Of(element.gameObject()).WorldCorners();
        const engine::Vector2 centre((corners[0] + corners[2]) * 0.5f);
        app->Input().PointerDown(centre);
        Frames(1);
        app->Input().PointerUp(centre);
        Frames(1);
    }

    // Steps until `done` holds; false when it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 64 * 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            app->Step(kFrame);
        }
        return done();
    }

    [[nodiscard]] const MainSceneObjects& Objects() const { return scene->Objects(); }
    [[nodiscard]] PhaseManager& Phases() const { return *Objects().phaseManager; }

    [[nodiscard]] static bool Visible(const engine::View* view) {
        return view != nullptr && view->GetState() == engine::View::State::Visible;
    }

    // Every line of analytics.jsonl so far.
    [[nodiscard]] std::vector<std::string> AnalyticsLines() const {
        std::ifstream file(data.path / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    SaveDirectory data;
    // Run on each new application before its scene is built (and the save read).
    std::function<void(engine::Application&)> beforeBuild;
    // The window the next Launch builds the scene for.
    engine::Vector2Int screenSize{540, 960};
    // Whether the next Launch's platform records its sessions.
    bool sessionsRecorded{true};
    // How the next Launch's platform hands a recording over; unset, it offers none.
    std::function<bool()> saveReplay;
    std::function<void()> openEditor;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<MainScene> scene;
};

}  // namespace game
