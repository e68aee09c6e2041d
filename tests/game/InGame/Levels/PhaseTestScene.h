/*
 * Gives the phase tests a running application whose scene already holds the objects that phases
 * find by name or tag. The scene is assembled by member initialisers, each calling a Make function
 * that relies on members declared above it. A test then moves time on with Run or Tap, which step
 * the application frame by frame, and reads the outcome from the scene or from the sound history.
 * The sound player is registered with SoundManager for the lifetime of the struct.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundEffectPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/View.h"
#include "game/Content/ContentLoader.h"
#include "game/Looks/LookLibrary.h"
#include "game/Player/PlayerData.h"
#include "game/Sounds/SoundManager.h"

namespace game::phase_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// The content is loaded once, on the first call, and shared by later callers. The expectation runs
// on each call, so a loading error shows up in every test that asks for content.
inline const ContentDatabase& Content() {
    static const ContentLoader::Result loaded = ContentLoader::Load(NOOK_CONTENT_DIR);
    EXPECT_TRUE(loaded.errors.empty());
    return loaded.database;
}

// An unknown id records a failure but does not stop the test; the caller then gets a null pointer
// and must not dereference it.
inline std::shared_ptr<const LevelData> Level(std::string_view id) {
    const auto found = Content().levels.find(id);
    EXPECT_NE(found, Content().levels.end()) << id;
    return found == Content().levels.end() ? nullptr : found->second;
}

// The parts of the game scene the phases look up: the event system, a screen canvas, the
// "MainGraph" with one view per node, the directional light, the camera rig and its camera, the
// room backdrop, and a silent sound player whose history tells what was played.
struct PhaseTestScene {
    static constexpr std::array<std::string_view, 6> kNodes{"TownPhase",        "MainMenu",
                                                            "SelectRoomDesign", "TapSpecialRoom",
                                                            "GameInProgress",   "WinLevel"};

    engine::Application app;
    engine::Scene& scene{app.GetScene()};
    engine::AudioDevice audio{engine::AudioDevice::Options{.silent = true}};
    engine::SoundEffectPlayer sounds{audio, engine::SoundBank::Synthesised()};
    std::shared_ptr<LookLibrary> looks{std::make_shared<LookLibrary>(Content())};
    // Must stay declared above graph: MakeGraph appends to this vector while graph is being
    // initialised. For the same reason scene comes before canvas, and canvas before graph, which
    // parents its views under it.
    std::vector<engine::View*> nodeViews;
    engine::GameObject& canvas{MakeCanvas()};
    engine::NavigationGraph& graph{MakeGraph()};
    engine::GameObject& light{MakeLight()};
    engine::GameObject& cameraHand{MakeCameraRig()};
    engine::SpriteRenderer& background{MakeBackground()};

    PhaseTestScene() {
        // On this screen (270, 480) is the exact centre, which helps when choosing tap positions.
        app.SetScreenSize({540, 960});
        SoundManager::SetPlayer(&sounds);
    }
    // SoundManager holds a plain pointer to the sounds member. The destructor body runs before the
    // members are destroyed, so the pointer is cleared while the player still exists.
    ~PhaseTestScene() { SoundManager::SetPlayer(nullptr); }

    void Run(float seconds) {
        // The small margin absorbs rounding in the summed frame times: Run(0.1f) takes 6 steps,
        // where a sum landing just under 0.1 would otherwise add a seventh. Times that are no
        // multiple of a frame round up, so Run(0.02f) takes 2 steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) app.Step(kFrame);
    }
    // Press and release each get a frame of their own, so a tap moves time on by two frames.
    void Tap(engine::Vector2 at) {
        app.Input().PointerDown(at);
        app.Step(kFrame);
        app.Input().PointerUp(at);
        app.Step(kFrame);
    }
    [[nodiscard]] int Played(std::string_view name) const {
        return static_cast<int>(std::ranges::count_if(
            sounds.History(), [name](const auto& request) { return request.name == name; }));
    }
    // Adds a real view to a node, in place of its placeholder.
    void PutInNode(std::string_view node, engine::View& view) {
        // A name outside kNodes matches nothing and leaves the graph as it was. The placeholder
        // object itself stays in the scene and in nodeViews.
        for (std::size_t i = 0; i < kNodes.size(); ++i) {
            if (kNodes[i] == node) graph.AddNode(std::string(node), {&view});
        }
    }

private:
    engine::GameObject& MakeCanvas() {
        scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::GameObject& made = scene.CreateGameObject("Canvas");
        made.AddComponent<engine::Canvas>();
        return made;
    }
    // Every name in kNodes gets its own placeholder view, so a phase can go to a node that the
    // test has not filled with a real screen.
    engine::NavigationGraph& MakeGraph() {
        auto& made = scene.CreateGameObject("MainGraph").AddComponent<engine::NavigationGraph>();
        made.SetGraphName("MainGraph");
        for (const std::string_view node : kNodes) {
            engine::GameObject& holder =
                scene.CreateGameObject(std::string(node) + "View", &canvas.transform());
            auto& view = holder.AddComponent<engine::View>();
            view.Hide(false);
            nodeViews.push_back(&view);
            made.AddNode(std::string(node), {&view});
        }
        return made;
    }
    engine::GameObject& MakeLight() {
        engine::GameObject& made = scene.CreateGameObject("Directional Light");
        made.SetTag("DirectionLight");
        made.AddComponent<engine::Light>();
        return made;
    }
    // The camera is a child of the rig, so turning the rig swings the camera around it. The rig is
    // returned, not the camera, because its rotation is what tests compare with the straight pose.
    engine::GameObject& MakeCameraRig() {
        engine::GameObject& rig = scene.CreateGameObject("CameraHand");
        rig.SetTag("CameraHand");
        engine::GameObject& camera = scene.CreateGameObject("Main Camera", &rig.transform());
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({-8.0f, 8.0f, 8.0f});
        camera.transform().SetEulerAngles({30.0f, 135.0f, 0.0f});
        camera.AddComponent<engine::Camera>();
        return rig;
    }
    engine::SpriteRenderer& MakeBackground() {
        return scene.CreateGameObject("RoomBackground").AddComponent<engine::SpriteRenderer>();
    }
};

}  // namespace game::phase_test
