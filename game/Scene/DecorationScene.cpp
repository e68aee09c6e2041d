/*
 * Assembles a playable single-level scene in code: camera, light, room, touch controls and label,
 * and then starts the level through the LevelManager as its last step. A level id is first looked
 * up in the content and from there takes the same path as a level passed in directly. The
 * constructor registers this object's sound and vibration services and its completion handler, and
 * the destructor takes them back, so the object has to live as long as the level is played.
 * Completion arrives through LevelEvents and only sets a flag that the owner can read.
 */
#include "game/Scene/DecorationScene.h"

#include "engine/audio/SoundBank.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Levels/LevelManager.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/InGame/Rooms/RoomTemplate.h"
#include "game/Looks/LookLibrary.h"
#include "game/Scene/DecorationAutoplay.h"
#include "game/Scene/DecorationControls.h"
#include "game/Scene/LevelCompleteLabel.h"
#include "game/Scene/RoomFraming.h"
#include "game/Sounds/SoundManager.h"
#include "game/Sounds/VibrationManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

engine::Camera& AddCamera(engine::Scene& scene, const RoomFraming& room, float aspect) {
    GameObject& object = scene.CreateGameObject("Main Camera");
    object.SetTag("MainCamera");
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.SetProjection(engine::Camera::Projection::Orthographic);
    camera.SetBackgroundColor({0.96f, 0.91f, 0.84f, 1.0f});
    camera.SetClipPlanes(0.1f, 100.0f);
    // FitCamera works on the camera's own transform and gives back the orthographic size for this
    // aspect, so placement and zoom come from one calculation.
    camera.SetOrthographicSize(room.FitCamera(object.transform(), aspect));
    return camera;
}

void AddLight(engine::Application& app) {
    GameObject& light = app.GetScene().CreateGameObject("Directional Light");
    light.SetTag("DirectionLight");
    light.transform().SetEulerAngles({50.0f, 160.0f, 0.0f});
    light.AddComponent<engine::Light>().SetIntensity(0.9f);
    app.Statics<engine::RenderSettings>().ambientLight = {0.45f, 0.45f, 0.5f, 1.0f};
}

void AddHud(engine::Scene& scene, const std::filesystem::path& fontDir) {
    GameObject& canvas = scene.CreateGameObject("UIController");
    canvas.AddComponent<engine::Canvas>();
    GameObject& label = scene.CreateGameObject("LevelComplete", &canvas.transform());
    engine::RectTransform& rect = engine::RectTransform::Of(label);
    // Anchored along the canvas's whole top edge, so the width is relative: -80 leaves 40 units
    // free on each side (a canvas 1080 wide gives a label 1000 wide), while the height is a fixed
    // 200. With the pivot on the top edge, the position of -80 puts that edge 80 units below the
    // canvas's.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({-80.0f, 200.0f});
    rect.SetAnchoredPosition({0.0f, -80.0f});
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetFont(engine::Font::Load(fontDir / "Comfortaa-Bold.ttf"));
    text.SetFontSize(96.0f);
    text.SetColor({0.3f, 0.25f, 0.35f, 1.0f});
    text.SetHorizontalAlignment(engine::Text::HorizontalAlignment::Center);
    text.SetVerticalAlignment(engine::Text::VerticalAlignment::Middle);
    label.AddComponent<LevelCompleteLabel>();
}

}  // namespace

DecorationScene::DecorationScene(engine::Application& app)
    : _app(app),
      _audio(engine::AudioDevice::Options{}),
      _sounds(_audio, engine::SoundBank::Synthesised()) {
    // The managers are given plain pointers to members of this object, which is why the destructor
    // has to set them back to null.
    SoundManager::SetPlayer(&_sounds);
    VibrationManager::SetService(&_vibration);
    _subscriptions.Add(_app.Events(), LevelEvents::OnLevelCompleted, this,
                       &DecorationScene::OnLevelCompleted);
}

DecorationScene::~DecorationScene() {
    // Unsubscribed first, so no completion event can reach an object that is being torn down; the
    // managers then lose their pointers before _sounds and _vibration are destroyed.
    _subscriptions.Clear();
    SoundManager::SetPlayer(nullptr);
    VibrationManager::SetService(nullptr);
}

std::unique_ptr<DecorationScene> DecorationScene::Build(engine::Application& app,
                                                        const ContentDatabase& content,
                                                        const std::string& levelId,
                                                        const std::filesystem::path& fontDir,
                                                        bool autoplay) {
    const auto found = content.levels.find(levelId);
    if (found == content.levels.end()) {
        engine::Log::Error("no level \"" + levelId + "\" in the content");
        return nullptr;
    }
    return Build(app, content, found->second, fontDir, autoplay);
}

std::unique_ptr<DecorationScene> DecorationScene::Build(engine::Application& app,
                                                        const ContentDatabase& content,
                                                        std::shared_ptr<const LevelData> level,
                                                        const std::filesystem::path& fontDir,
                                                        bool autoplay) {
    const std::shared_ptr<const RoomData> room = level->RoomData();
    // Constructed before the scene is filled, so the services and the completion handler are in
    // place by the time the level starts. The constructor is private, which rules out
    // std::make_unique.
    std::unique_ptr<DecorationScene> built(new DecorationScene(app));
    built->_looks = std::make_shared<LookLibrary>(content);

    engine::Scene& scene = app.GetScene();
    // First, so that a touch the interface takes never reaches the room.
    scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    const RoomFraming extent = RoomFraming::Of(*room, Vector3{0.0f});
    const Vector2 screen(app.ScreenSize());
    engine::Camera& camera = AddCamera(scene, extent, screen.x / screen.y);
    AddLight(app);

    GameObject& roomObject = scene.Instantiate(RoomTemplate::Make(room, built->_looks));
    auto* handler = roomObject.GetComponent<RoomDesignHandler>();
    handler->SetDesign(content.roomDesigns->FindDesign(RoomDesignsData::DefaultDesignName), true);
    handler->Reset(true);
    // The controller is kept because two later steps depend on it: the autoplayer is given it to
    // play with, and the level manager shares its grid.
    ItemsMovementManager& controller =
        DecorationControls::Add(scene, extent, room, built->_looks->FurnitureMaterial(), camera);
    AddHud(scene, fontDir);
    if (autoplay)
        scene.CreateGameObject("Autoplay").AddComponent<DecorationAutoplay>(controller, true);

    LevelManager* levels = LevelManager::instance();
    NOOK_ASSERT(levels != nullptr, "[Scene] the level manager is gone");
    levels->SetLookLibrary(built->_looks);
    levels->SetGrid(controller.Grid());
    // Started only after the look library and the grid have been handed over and the room,
    // controls and label exist.
    levels->Initialize(level);
    return built;
}

}  // namespace game
