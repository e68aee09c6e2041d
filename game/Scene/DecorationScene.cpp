#include "game/Scene/DecorationScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/audio/SoundBank.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Controls/FingerTarget.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/Views/GridCubeTemplate.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Levels/LevelManager.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/InGame/Rooms/RoomTemplate.h"
#include "game/InGame/Storage/StoragePlatform.h"
#include "game/Looks/LookLibrary.h"
#include "game/Scene/DecorationAutoplay.h"
#include "game/Scene/LevelCompleteLabel.h"
#include "game/Scene/SceneLayers.h"
#include "game/Sounds/SoundManager.h"
#include "game/Sounds/VibrationManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Vector2;
using engine::Vector3;
using Kind = engine::MeshShape::Kind;

// The room's floor and walls as the camera frames them, with the storage platform in front.
struct RoomExtent {
    float width{0.0f};   // along -x
    float height{0.0f};  // along +y
    float depth{0.0f};   // along +z
    Vector3 storage{0.0f};
};

RoomExtent ExtentOf(const RoomData& room) {
    const float cell = room.CellSize();
    RoomExtent extent{cell * static_cast<float>(room.RoomSize().x),
                      cell * static_cast<float>(room.RoomSize().y),
                      cell * static_cast<float>(room.RoomSize().z),
                      {}};
    // In front of the open corner, towards the camera.
    extent.storage = Vector3{-extent.width, 0.0f, extent.depth} + Vector3{-1.4f, 0.0f, 1.4f};
    return extent;
}

void AddCamera(engine::Scene& scene, const RoomExtent& room, float aspect) {
    GameObject& object = scene.CreateGameObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetEulerAngles({30.0f, 135.0f, 0.0f});
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    camera.SetProjection(engine::Camera::Projection::Orthographic);
    camera.SetBackgroundColor({0.96f, 0.91f, 0.84f, 1.0f});
    camera.SetClipPlanes(0.1f, 100.0f);

    // Fit the room and the platform, whatever the room's size.
    const Vector3 right = object.transform().Right();
    const Vector3 up = object.transform().Up();
    const std::array<Vector3, 8> points{Vector3{0, 0, 0},
                                        Vector3{-room.width, 0, 0},
                                        Vector3{0, 0, room.depth},
                                        Vector3{0, room.height, 0},
                                        Vector3{-room.width, room.height, 0},
                                        Vector3{0, room.height, room.depth},
                                        room.storage + Vector3{-1.6f, 0, 1.6f},
                                        room.storage + Vector3{0, 0.8f, 0}};
    Vector2 low{std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest()};
    Vector3 centre{0.0f};
    for (const Vector3& point : points) {
        const Vector2 onScreen{glm::dot(point, right), glm::dot(point, up)};
        low = glm::min(low, onScreen);
        high = glm::max(high, onScreen);
        centre += point / static_cast<float>(points.size());
    }
    const Vector2 half = (high - low) * 0.5f;
    // Room at the top for the HUD's sake: the view is a little taller than the room needs.
    camera.SetOrthographicSize(std::max(half.y, half.x / aspect) * 1.15f);
    const Vector2 middle = (high + low) * 0.5f;
    const Vector3 forward = object.transform().Forward();
    const Vector3 onPlane = right * middle.x + up * middle.y;
    object.transform().SetPosition(onPlane + forward * glm::dot(centre, forward) - forward * 30.0f);
}

void AddLight(engine::Application& app) {
    GameObject& light = app.GetScene().CreateGameObject("Directional Light");
    light.SetTag("DirectionLight");
    light.transform().SetEulerAngles({50.0f, 160.0f, 0.0f});
    light.AddComponent<engine::Light>().SetIntensity(0.9f);
    app.Statics<engine::RenderSettings>().ambientLight = {0.45f, 0.45f, 0.5f, 1.0f};
}

// Two halves of the floor split along the diagonal through the corner: the half nearer the
// left wall is its zone, the other the right wall's.
void AddFloorZones(engine::Scene& scene, const RoomExtent& room) {
    const float length = (room.width + room.depth) * 1.5f;
    const Vector3 along = glm::normalize(Vector3{-1.0f, 0.0f, 1.0f});
    const Vector3 across = glm::normalize(Vector3{1.0f, 0.0f, 1.0f});
    for (const char* tag : {"LeftWall", "RightWall"}) {
        const float side = std::string_view(tag) == "LeftWall" ? 1.0f : -1.0f;
        GameObject& zone = scene.CreateGameObject(std::string(tag) + "Zone");
        zone.SetTag(tag);
        zone.SetLayer(SceneLayers::kFloorTouch);
        zone.transform().SetEulerAngles({0.0f, -45.0f, 0.0f});
        zone.transform().SetPosition(along * (length / 2.0f) + across * (side * length / 2.0f) +
                                     Vector3{0.0f, -0.005f, 0.0f});
        zone.AddComponent<engine::BoxCollider>().SetSize({length, 0.01f, length});
    }
}

engine::Template StorageTemplate(const RoomExtent& room, std::shared_ptr<engine::Material> lit) {
    return [room, lit](engine::Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateGameObject("StoragePlatform");
        GameObject& storage = scene.CreateGameObject("Storage", &root.transform());
        engine::Renderer& body = storage.AddComponent<engine::Renderer>();
        body.SetMesh(engine::MeshBuilder::FromShapes(
            std::vector<engine::MeshShape>{{.kind = Kind::RoundedBox,
                                            .position = {0, -0.06f, 0},
                                            .size = {2.6f, 0.12f, 2.6f},
                                            .color = {0.93f, 0.9f, 0.86f, 1},
                                            .radius = 0.05f}}));
        body.SetSharedMaterial(lit);
        GameObject& rim = scene.CreateGameObject("Border", &storage.transform());
        engine::Renderer& border = rim.AddComponent<engine::Renderer>();
        border.SetMesh(engine::MeshBuilder::FromShapes(
            std::vector<engine::MeshShape>{{.kind = Kind::RoundedBox,
                                            .position = {0, -0.08f, 0},
                                            .size = {2.8f, 0.1f, 2.8f},
                                            .color = {0.55f, 0.75f, 0.6f, 1},
                                            .radius = 0.05f}}));
        border.SetSharedMaterial(lit);
        auto& platform = root.AddComponent<StoragePlatform>();
        platform.SetStorage(storage.transform());
        platform.SetBorderColorMeshRenderer(border);
        platform.SetPositionOnShow(room.storage);
        platform.SetPositionOnHide(room.storage + Vector3{-6.0f, 0.0f, 6.0f});
        return root;
    };
}

void AddHud(engine::Scene& scene, const std::filesystem::path& fontDir) {
    GameObject& canvas = scene.CreateGameObject("UIController");
    canvas.AddComponent<engine::Canvas>();
    GameObject& label = scene.CreateGameObject("LevelComplete", &canvas.transform());
    engine::RectTransform& rect = engine::RectTransform::Of(label);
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
    SoundManager::SetPlayer(&_sounds);
    VibrationManager::SetService(&_vibration);
    _app.Events().Register(LevelEvents::OnLevelCompleted, this, &DecorationScene::OnLevelCompleted);
}

DecorationScene::~DecorationScene() {
    _app.Events().Unregister(LevelEvents::OnLevelCompleted, this,
                             &DecorationScene::OnLevelCompleted);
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
    const std::shared_ptr<const LevelData> level = found->second;
    const std::shared_ptr<const RoomData> room = level->RoomData();
    std::unique_ptr<DecorationScene> built(new DecorationScene(app));
    built->_looks = std::make_shared<LookLibrary>(content);

    engine::Scene& scene = app.GetScene();
    // First, so that a touch the interface takes never reaches the room.
    scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    const RoomExtent extent = ExtentOf(*room);
    const Vector2 screen(app.ScreenSize());
    AddCamera(scene, extent, screen.x / screen.y);
    AddLight(app);

    LayersManager::instance()->Configure({
        .itemsLayer = LayerMask::FromLayers({SceneLayers::kItems}),
        .selectedItemsLayer = LayerMask::FromLayers({SceneLayers::kSelectedItems}),
        .gridLayer = LayerMask::FromLayers({SceneLayers::kGrid}),
        .wallTouchLayer = {},
        .floorTouchLayer = LayerMask::FromLayers({SceneLayers::kFloorTouch}),
        .obstaclesCheckLayers = LayerMask::FromLayers({SceneLayers::kItems}),
        .roomBoundsCheckLayer = {},
    });
    GridManager::instance()->Configure(GridCubeTemplate(SceneLayers::kGrid, SceneLayers::kGeometry),
                                       room);

    GameObject& roomObject = scene.Instantiate(RoomTemplate::Make(room, built->_looks));
    auto* handler = roomObject.GetComponent<RoomDesignHandler>();
    handler->SetDesign(content.roomDesigns->FindDesign(RoomDesignsData::DefaultDesignName), true);
    handler->Reset(true);
    AddFloorZones(scene, extent);
    scene.Instantiate(StorageTemplate(extent, built->_looks->FurnitureMaterial()));

    GameObject& controls = scene.CreateGameObject("ItemsMovementManager");
    GameObject& marker = scene.CreateGameObject("ItemMoveHelper");
    auto& controller = controls.AddComponent<ItemsMovementManager>();
    controller.Configure(marker);
    FingerTarget::instance()->Configure(LayerMask::FromLayers({SceneLayers::kFloorTouch}), {});
    AddHud(scene, fontDir);
    if (autoplay) scene.CreateGameObject("Autoplay").AddComponent<DecorationAutoplay>(controller);

    LevelManager& levels = *LevelManager::instance();
    levels.SetLookLibrary(built->_looks);
    levels.Initialize(level);
    return built;
}

}  // namespace game
