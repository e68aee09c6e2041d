/*
 * Supplies the rooms, designs, materials and full scene that the meta house tests share. The free
 * functions build small templates and databases whose names fit together: a room entry names a
 * design, and a design names its materials. MetaHouseTest joins them with cameras, screens and a
 * navigation graph in SetUp, and the house starts when a test first runs a frame. Helpers then
 * turn rooms and buttons into screen points, so that tests can tap what a player would tap.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/InGame/Events/MetaEvents.h"
#include "game/InGame/Meta/MetaHouse.h"
#include "game/InGame/Meta/MetaHouseData.h"
#include "game/InGame/Meta/MetaRoom.h"
#include "game/InGame/Meta/MetaRoomData.h"
#include "game/InGame/Meta/MetaRoomObjects.h"
#include "game/InGame/Rooms/RoomDesignsData.h"
#include "game/Looks/MaterialLibrary.h"
#include "game/Scene/Screens/AddRoomControl.h"
#include "game/Scene/Screens/MetaHouseScreen.h"
#include "game/Scene/Screens/RoomUpgradeScreen.h"
#include "game/UI/Meta/RoomUpgrade.h"
#include "tests/game/UI/Common/ScreenFixture.h"

namespace game::meta_test {

using engine::Vector2;
using engine::Vector3;

// Used both for the room objects and for the layer mask given to the house. The two must agree, or
// the rooms' colliders fall outside the mask.
inline constexpr int kRoomLayer = 13;
inline constexpr float kFloorWidth = 2.0f;
inline const Vector3 kFirstRoom{1.0f, 0.5f, 0.0f};
inline const Vector3 kRoomCameraStart{0.0f, 3.0f, -8.0f};
// The decorations of every room's set and the level each appears at.
inline const std::vector<std::pair<std::string, int>> kDecorations{
    {"Lamp", 1}, {"Rug", 2}, {"Plant", 2}, {"Painting", 4}};

// The raised "OnRoomUpgraded" ids, with the room's level as the handler saw it.
struct UpgradeLog {
    std::vector<std::pair<int, int>> raised;
    // The id serves directly as an index, which works because rooms are numbered from 0 in the
    // order they are added. Reading the level inside the handler shows whether the record was
    // already updated when the event was raised.
    void OnRoomUpgraded(int roomId) {
        raised.emplace_back(
            roomId,
            MetaHouseData::Instance().MetaRoomInfos[static_cast<std::size_t>(roomId)].Level);
    }
};

// Each call makes a new material, so no two renderers begin with the same one. The shader lookup
// is dereferenced at once, so "Lit" has to exist.
inline std::shared_ptr<engine::Material> TemplateMaterial(const std::string& name) {
    return std::make_shared<engine::Material>(*engine::Shader::Find("Lit"), name);
}
// A room template: a box collider on the room layer, a floor and walls with two slots.
inline engine::Template RoomTemplate() {
    // The function body runs at every instantiation, giving each room its own objects, collider
    // and materials.
    return [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& room = scene.CreateGameObject("MetaRoom");
        room.SetLayer(kRoomLayer);
        auto& collider = room.AddComponent<engine::BoxCollider>();
        // With its centre at height 0.8 the 1.6 box reaches from 0 to 1.6, so it stands on the
        // room's origin. Its width stays below kFloorWidth, which leaves a gap of 0.4 between
        // rooms set one floor width apart.
        collider.SetSize({1.6f, 1.6f, 1.6f});
        collider.SetCenter({0.0f, 0.8f, 0.0f});
        auto& floor =
            scene.CreateGameObject("Floor", &room.transform()).AddComponent<engine::Renderer>();
        floor.SetSharedMaterial(TemplateMaterial("template_floor"));
        auto& walls =
            scene.CreateGameObject("Walls", &room.transform()).AddComponent<engine::Renderer>();
        // The order matters: slot 0 is the left wall and slot 1 the back wall.
        walls.SetSharedMaterials(
            {TemplateMaterial("template_left"), TemplateMaterial("template_back")});
        auto& metaRoom = room.AddComponent<MetaRoom>();
        metaRoom.SetChoosingRoomCollider(&collider);
        metaRoom.SetFloorRenderer(&floor);
        metaRoom.SetWallRenderer(&walls);
        return room;
    };
}
// Objects and levels are added in the order of kDecorations, and Shown keeps that order, so
// expected name lists must follow it too.
inline engine::Template DecorationsTemplate() {
    return [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& set = scene.CreateGameObject("Decorations");
        std::vector<MetaRoomObject> objects;
        for (const auto& [name, minLevel] : kDecorations) {
            objects.emplace_back(&scene.CreateGameObject(name, &set.transform()), minLevel);
        }
        set.AddComponent<MetaRoomObjects>().SetLevelObjects(std::move(objects));
        return set;
    };
}
// The design is given by name only and is not checked here, which lets a test ask for one that
// Designs() does not contain.
inline CurrentRoom Entry(const std::string& designName) {
    return {
        std::make_shared<const MetaRoomData>(RoomTemplate(), designName, DecorationsTemplate())};
}
// Material names are derived from the design name: "Blue" gives "Blue_floor", "Blue_wall" for the
// right wall and "Blue_left" for the left one. Materials() must hold the same keys.
inline RoomDesign Design(const std::string& name) {
    RoomDesign design;
    design.DesignName = name;
    design.FloorMaterial = name + "_floor";
    design.RightWallMaterial = name + "_wall";
    design.LeftWallMaterial = name + "_left";
    return design;
}
inline std::shared_ptr<const RoomDesignsData> Designs() {
    return std::make_shared<const RoomDesignsData>(
        std::vector<RoomDesign>{Design("Blue"), Design("Green")});
}
inline std::shared_ptr<MaterialLibrary> Materials() {
    MaterialLibrary::Table table;
    // Three materials for each of the two designs in Designs(); a new design needs three more
    // names here. They all share one colour, so only the names tell them apart.
    for (const char* name :
         {"Blue_floor", "Blue_wall", "Blue_left", "Green_floor", "Green_wall", "Green_left"}) {
        table.emplace(name, std::make_shared<const MaterialData>(
                                MaterialData{"Lit", {0.5f, 0.5f, 0.9f, 1.0f}}));
    }
    return std::make_shared<MaterialLibrary>(std::move(table));
}

// Returns a copy, so a result kept from before an upgrade still shows the old levels.
[[nodiscard]] inline std::vector<MetaRoomInfo> Records() {
    return MetaHouseData::Instance().MetaRoomInfos;
}
// The names of a room's decorations that show.
[[nodiscard]] inline std::vector<std::string> Shown(const MetaRoom& room) {
    std::vector<std::string> shown;
    // The room must already have its decorations, as CurrentItems is dereferenced without a check.
    // Each object's own active flag is read, whatever the state of its parents.
    for (const MetaRoomObject& object : room.CurrentItems()->LevelObjects()) {
        if (object.Item()->ActiveSelf()) shown.push_back(object.Item()->Name());
    }
    return shown;
}
// A meta house of three predefined rooms, each in its own design ("Blue", "Green" and one the
// database lacks), with its screens in "MetaGraph", on a 540 x 960 screen. The main camera looks
// along +z at the whole row; the house starts with the first frame.
class MetaHouseTest : public testing::Test {
protected:
    void SetUp() override {
        // The event system comes first: it must see each touch before the house does.
        screen.emplace(app);
        engine::Scene& scene = app.GetScene();
        // Listening starts before the house exists, so no upgrade event can be missed.
        app.Events().Register(MetaEvents::OnRoomUpgraded, &log, &UpgradeLog::OnRoomUpgraded);

        engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({-3.0f, 1.0f, -10.0f});
        mainCamera = &cameraObject.AddComponent<engine::Camera>();
        // Without perspective, a room's distance from the camera does not change where it appears
        // on the screen.
        mainCamera->SetProjection(engine::Camera::Projection::Orthographic);
        mainCamera->SetOrthographicSize(9.0f);

        engine::GameObject& closeUp = scene.CreateGameObject("RoomCamera");
        closeUp.transform().SetPosition(kRoomCameraStart);
        roomCamera = &closeUp.AddComponent<engine::VirtualCamera>();
        roomCamera->SetPriority(0);

        // The screens come before the graph because its nodes are given their views.
        house = BuildMetaHouseScreen(screen->Canvas(), screen->kit);
        upgrade = BuildRoomUpgradeScreen(screen->Canvas(), screen->kit);
        engine::GameObject& graphObject = scene.CreateGameObject("MetaGraph");
        graph = &graphObject.AddComponent<engine::NavigationGraph>();
        graph->SetGraphName("MetaGraph");
        graph->AddNode("MetaHouse", {house.view});
        graph->AddNode("MetaRoomUpgrade", {upgrade.view});

        engine::GameObject& firstRoom = scene.CreateGameObject("FirstRoomPosition");
        firstRoom.transform().SetPosition(kFirstRoom);
        engine::GameObject& houseObject = scene.CreateGameObject("MetaHouse");
        metaHouse = &houseObject.AddComponent<MetaHouse>();
        // No frame has run yet, so the house has all of these references by the time it starts. A
        // test that wants other settings must change them before its first Run.
        metaHouse->SetNewRoomUIPrefab(MakeAddRoomControl(screen->kit));
        metaHouse->SetRoomLayer(engine::LayerMask::FromLayers({kRoomLayer}));
        metaHouse->SetDesignDatabase(Designs());
        metaHouse->SetMaterials(Materials());
        metaHouse->SetFirstRoomPosition(&firstRoom.transform());
        metaHouse->SetFloorWidth(kFloorWidth);
        metaHouse->SetRooms({Entry("Blue"), Entry("Green"), Entry("Missing")});
        metaHouse->SetRoomUpgradeUI(upgrade.roomUpgrade);
        metaHouse->SetRoomCamera(roomCamera);
        metaHouse->SetMainCamera(mainCamera);
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the handler is removed while both the
        // log and the application are alive.
        app.Events().Unregister(MetaEvents::OnRoomUpgraded, &log, &UpgradeLog::OnRoomUpgraded);
    }

    void Run(float seconds) { screen->Run(seconds); }
    // The rooms exist only once a frame has run. An id out of range throws from at(), including a
    // negative one, which becomes a huge index in the cast.
    [[nodiscard]] MetaRoom& Room(int id) const {
        return *metaHouse->InstantiatedRooms().at(static_cast<std::size_t>(id)).Get();
    }
    // Aims at the centre of the collider, not at the room's origin, which lies on the bottom face
    // of the box where a tap could just miss. The conversion to Vector2 drops the depth.
    [[nodiscard]] Vector2 ScreenOf(const MetaRoom& room) const {
        const auto* collider = room.gameObject().GetComponent<engine::BoxCollider>();
        return Vector2(mainCamera->WorldToScreenPoint(collider->WorldBox().center));
    }
    void TapRoom(int id) { screen->Tap(ScreenOf(Room(id))); }
    // The middle of the add-room control's button, where a player sees it.
    [[nodiscard]] Vector2 AddRoomButtonOnScreen() const {
        engine::Canvas* control = metaHouse->FirstFloorNewRoomUI();
        // Brings the layout up to date before the corners are read, since the control may not have
        // been laid out since it last changed.
        control->Rebuild();
        const auto* button = control->gameObject().GetComponentInChildren<engine::Button>();
        const std::array<Vector3, 4> corners =
            engine::RectTransform::Of(button->gameObject()).WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre.
        return Vector2(mainCamera->WorldToScreenPoint((corners[0] + corners[2]) / 2.0f));
    }

    engine::Application app;
    // Optional because it needs the application and is only built in SetUp. Being declared after
    // app, it is also destroyed before it.
    std::optional<ScreenFixture> screen;
    UpgradeLog log;
    // This pointer and the others below refer to objects owned by the scene. They are set in SetUp
    // and must not be deleted or used after the application is gone.
    engine::Camera* mainCamera{nullptr};
    engine::VirtualCamera* roomCamera{nullptr};
    MetaHouseScreen house{};
    RoomUpgradeScreen upgrade{};
    engine::NavigationGraph* graph{nullptr};
    MetaHouse* metaHouse{nullptr};
};

}  // namespace game::meta_test
