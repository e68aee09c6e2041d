#include "game/Scene/MetaHouseScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/RectTransform.h"
#include "game/InGame/Controls/MetaHouseKeys.h"
#include "game/InGame/Meta/CurrentRoom.h"
#include "game/InGame/Meta/MetaHouse.h"
#include "game/Scene/MetaHouseFraming.h"
#include "game/Scene/SceneLayers.h"
#include "game/Scene/Screens/AddRoomControl.h"
#include "game/Scene/Screens/MetaHouseScreen.h"
#include "game/Scene/Screens/RoomUpgradeScreen.h"
#include "game/UI/Meta/RoomUpgrade.h"

namespace game {
namespace {

using engine::Vector3;

// Far enough from the level's room that neither set of cameras sees the other's world.
const Vector3 kFirstRoom{60.0f, 0.0f, 60.0f};
// A little more than a room's outer width.
constexpr float kFloorWidth = 4.0f;
constexpr float kRoomHeight = 2.25f;
// The cameras look straight along +z into the rooms' open side, like at a doll's house: the
// close-up is placed by height alone, so a pitch would lose the room.
const Vector3 kCameraAngles{0.0f, 0.0f, 0.0f};
constexpr float kCameraDistance = 20.0f;
// A whole room across a portrait screen.
constexpr float kCloseUpSize = 3.7f;

// The rotation is set before the position because the position is found by stepping back along the
// camera's own forward. From the first room's middle at (60, 1.125, 60), 20 units back along +z
// gives (60, 1.125, 40).
engine::VirtualCamera& AddCamera(engine::GameObject& root, const char* name, int priority) {
    engine::GameObject& object = root.GetScene().CreateGameObject(name, &root.transform());
    object.transform().SetEulerAngles(kCameraAngles);
    const Vector3 forward = object.transform().Forward();
    object.transform().SetPosition(kFirstRoom + Vector3{0.0f, kRoomHeight / 2.0f, 0.0f} -
                                   forward * kCameraDistance);
    auto& camera = object.AddComponent<engine::VirtualCamera>();
    camera.SetPriority(priority);
    return camera;
}

}  // namespace

MetaHouseScene MetaHouseScene::Build(engine::Scene& scene, const ScreenKit& kit,
                                     const Content& content, engine::Camera& mainCamera) {
    engine::GameObject& root = scene.CreateGameObject("MetaHouseRoot");
    // Built inactive: its components wake the first time the player opens the house.
    root.SetActive(false);

    engine::VirtualCamera& houseCamera = AddCamera(root, "MetaHouseCamera", 1);
    engine::VirtualCamera& closeUp = AddCamera(root, "MetaRoomCamera", 0);
    closeUp.SetOrthographicSize(kCloseUpSize);

    engine::GameObject& canvasObject = scene.CreateGameObject("MetaCanvas", &root.transform());
    canvasObject.AddComponent<engine::Canvas>();
    const MetaHouseScreen houseScreen = BuildMetaHouseScreen(canvasObject.transform(), kit);
    const RoomUpgradeScreen upgradeScreen = BuildRoomUpgradeScreen(canvasObject.transform(), kit);
    auto& graph = scene.CreateGameObject("MetaGraph", &root.transform())
                      .AddComponent<engine::NavigationGraph>();
    graph.SetGraphName("MetaGraph");
    graph.AddNode("MetaHouse", {houseScreen.view, houseScreen.coinsView});
    graph.AddNode("MetaRoomUpgrade", {upgradeScreen.view, houseScreen.coinsView});

    engine::GameObject& houseObject = scene.CreateGameObject("MetaHouse", &root.transform());
    houseObject.transform().SetPosition(kFirstRoom);
    auto& house = houseObject.AddComponent<MetaHouse>();
    house.SetNewRoomUIPrefab(MakeAddRoomControl(kit));
    house.SetRoomLayer(engine::LayerMask::FromLayers({SceneLayers::kMetaRooms}));
    house.SetDesignDatabase(content.designs);
    house.SetMaterials(content.materials);
    house.SetFirstRoomPosition(&houseObject.transform());
    house.SetFloorWidth(kFloorWidth);
    std::vector<CurrentRoom> rooms;
    for (const auto& room : content.rooms) rooms.push_back({room});
    house.SetRooms(std::move(rooms));
    house.SetRoomUpgradeUI(upgradeScreen.roomUpgrade);
    house.SetRoomCamera(&closeUp);
    house.SetWideScreenPanelShare(RoomUpgradeScreen::kWideScreenShare);
    house.SetMainCamera(&mainCamera);

    auto& framing = houseObject.AddComponent<MetaHouseFraming>();
    framing.SetHouse(&house, kFloorWidth, kRoomHeight);
    framing.SetCamera(&houseCamera);
    framing.SetRoomUpgrade(upgradeScreen.roomUpgrade);

    // What the focus ring outlines when the keys choose a room; it takes no touches.
    engine::GameObject& outline = scene.CreateGameObject("RoomOutline", &canvasObject.transform());
    auto& keys = houseObject.AddComponent<MetaHouseKeys>();
    keys.Configure(house, framing, mainCamera, engine::RectTransform::Of(outline), kFloorWidth,
                   kRoomHeight);

    return {&root,
            &house,
            &houseCamera,
            houseScreen.view,
            houseScreen.backButton,
            upgradeScreen.view,
            upgradeScreen.upgradeButton,
            upgradeScreen.closeButton,
            houseScreen.coins,
            &keys};
}

}  // namespace game
