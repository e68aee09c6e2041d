/*
 * Turns the room records in MetaHouseData into a row of room objects and keeps that row in step
 * with the records. Start runs Initialize, which makes the add-room control, writes the first
 * records, builds a room for each and then places the control after them. From then on Update
 * turns a touch into a room id and opens that room's upgrade screen, while the upgrade event comes
 * back through OnRoomUpgraded and is shown on the same room. Records and room objects are matched
 * by index, so both lists must keep the same order.
 */
#include "game/InGame/Meta/MetaHouse.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchDetector.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "game/InGame/Events/MetaEvents.h"
#include "game/InGame/Meta/MetaHouseData.h"
#include "game/InGame/Meta/MetaRoom.h"
#include "game/InGame/Meta/MetaRoomObjects.h"
#include "game/InGame/Rooms/RoomDesignsData.h"
#include "game/Looks/MaterialLibrary.h"
#include "game/UI/Meta/AddNewRoom.h"
#include "game/UI/Meta/RoomUpgrade.h"

namespace game {

void MetaHouse::SetNewRoomUIPrefab(engine::Template prefab) {
    _newRoomUIPrefab = std::move(prefab);
}

void MetaHouse::SetDesignDatabase(std::shared_ptr<const RoomDesignsData> designs) {
    _designDatabase = std::move(designs);
}

void MetaHouse::SetMaterials(std::shared_ptr<MaterialLibrary> materials) {
    _materials = std::move(materials);
}

// Holds the object rather than the transform. Passing null clears it, and SlotPosition then
// measures from the house itself.
void MetaHouse::SetFirstRoomPosition(engine::Transform* position) {
    _firstRoomPosition = position != nullptr ? &position->gameObject() : nullptr;
}

void MetaHouse::SetRooms(std::vector<CurrentRoom> rooms) {
    _rooms = std::move(rooms);
}

void MetaHouse::SetRoomUpgradeUI(RoomUpgrade* roomUpgradeUI) {
    _roomUpgradeUI = roomUpgradeUI;
}

void MetaHouse::SetRoomCamera(engine::VirtualCamera* roomCamera) {
    _roomCamera = roomCamera;
}

void MetaHouse::SetMainCamera(engine::Camera* camera) {
    _mainCamera = camera;
}

// The house hears upgrades only while it is enabled. OnRoomUpgraded passes on the record's full
// level, not a step, so one later event is enough to bring a room up to date.
void MetaHouse::OnEnable() {
    _subscriptions.Add(App().Events(), MetaEvents::OnRoomUpgraded, this,
                       &MetaHouse::OnRoomUpgraded);
}

void MetaHouse::OnDisable() {
    _subscriptions.Clear();
}

void MetaHouse::Start() {
    Initialize();
}

// The order matters: the control must exist before UpdateAddNewRoomUI can place it, and the
// records must exist before the loop reads them. With no room entries it stops early, which leaves
// the control hidden.
void MetaHouse::Initialize() {
    InitializeNewRoomUI();
    CreateMetaData();
    if (_rooms.empty()) {
        engine::Log::Error("[MetaHouse] no rooms to build the house from");
        return;
    }
    // A copy: building a room must not see the list change under it.
    const std::vector<MetaRoomInfo> infos = MetaHouseData::Instance().MetaRoomInfos;
    // With 3 entries and 5 records, records 0 to 2 use entries 0 to 2, and records 3 and 4 use
    // entry 0.
    for (const MetaRoomInfo& info : infos) {
        // Each predefined room in its own look; any later one as the first.
        const bool predefined = info.Id >= 0 && info.Id < static_cast<int>(_rooms.size());
        if (const MetaRoomData* data =
                RoomData(predefined ? static_cast<std::size_t>(info.Id) : 0)) {
            InstantiateNewRoom(info, *data, info.Id);
        }
    }
    UpdateAddNewRoomUI();
}

// Ids are counted from 0 here, so they equal the list indexes only if the list was empty before:
// two entries then give records {0, 1} and {1, 1}.
void MetaHouse::CreateMetaData() {
    std::vector<MetaRoomInfo>& infos = MetaHouseData::Instance().MetaRoomInfos;
    for (std::size_t i = 0; i < _rooms.size(); ++i) {
        infos.push_back({static_cast<std::int32_t>(i), 1});
    }
}

void MetaHouse::AddNewRoom() {
    const MetaRoomInfo info = MetaHouseData::Instance().AddNewRoom();
    if (const MetaRoomData* data = RoomData(0)) InstantiateNewRoom(info, *data, info.Id);
    UpdateAddNewRoomUI();
}

// The record already holds the new level when the event arrives, so it is read here instead of
// being sent along. The id is checked against both lists because both are indexed with it, and a
// room that has been destroyed is skipped.
void MetaHouse::OnRoomUpgraded(int roomId) {
    const std::vector<MetaRoomInfo>& infos = MetaHouseData::Instance().MetaRoomInfos;
    if (roomId < 0 || roomId >= static_cast<int>(_instantiatedRooms.size()) ||
        roomId >= static_cast<int>(infos.size())) {
        return;
    }
    if (MetaRoom* room = _instantiatedRooms[static_cast<std::size_t>(roomId)].Get()) {
        room->UpgradeLevel(infos[static_cast<std::size_t>(roomId)].Level);
    }
}

void MetaHouse::InitializeNewRoomUI() {
    if (!_newRoomUIPrefab) {
        engine::Log::Warning("[MetaHouse] no add-room control to show");
        return;
    }
    // Under the house, so it comes and goes with the house's view.
    engine::GameObject& control =
        gameObject().GetScene().Instantiate(_newRoomUIPrefab, &transform());
    _firstFloorNewRoomUI = control.GetComponent<engine::Canvas>();
    if (auto* button = control.GetComponentInChildren<::game::AddNewRoom>(true)) {
        button->Initialize(this);
    }
    // The canvas gets its camera once, here, so SetMainCamera has to be called before the house
    // starts.
    if (_firstFloorNewRoomUI) _firstFloorNewRoomUI->SetWorldCamera(_mainCamera.Get());
    // Hidden until UpdateAddNewRoomUI has given it a slot.
    control.SetActive(false);
}

void MetaHouse::InstantiateNewRoom(const MetaRoomInfo& metaRoomInfo,
                                   const MetaRoomData& metaRoomData, int id) {
    engine::Scene& scene = gameObject().GetScene();
    engine::GameObject& roomObject = scene.Instantiate(metaRoomData.RoomPrefab(), &transform());
    MetaRoom* room = roomObject.GetComponent<MetaRoom>();
    // Kept even when missing, so that list indexes stay room ids.
    _instantiatedRooms.emplace_back(room);
    if (room == nullptr) {
        engine::Log::Error("[MetaHouse] the room template has no MetaRoom");
        return;
    }
    // The library goes in before the design, whose material ids it turns into materials.
    room->SetMaterialLibrary(_materials);
    if (_designDatabase) {
        if (const RoomDesign* design = _designDatabase->FindDesign(metaRoomData.RoomDesignName())) {
            room->SetDesign(*design);
        }
    }
    // Stays null when the room has no decoration template or the built set carries no
    // MetaRoomObjects; Initialize is handed the null as it is.
    MetaRoomObjects* items = nullptr;
    if (metaRoomData.Items()) {
        engine::GameObject& set = scene.Instantiate(metaRoomData.Items(), &roomObject.transform());
        // Puts the set's root on the room's origin, the point its decoration positions are
        // measured from.
        set.transform().SetLocalPosition(engine::Vector3(0.0f));
        items = set.GetComponent<MetaRoomObjects>();
    }
    room->Initialize(id, SlotPosition(id), items);
    // Comes after Initialize, which is what gives the room its decoration set.
    room->UpgradeLevel(metaRoomInfo.Level);
}

// The number of records is also the index of the first free slot: rooms 0, 1 and 2 put the control
// in slot 3. Does nothing if no control was made.
void MetaHouse::UpdateAddNewRoomUI() {
    engine::Canvas* control = _firstFloorNewRoomUI.Get();
    if (control == nullptr) return;
    const auto rooms = static_cast<int>(MetaHouseData::Instance().MetaRoomInfos.size());
    control->transform().SetPosition(SlotPosition(rooms));
    if (!control->gameObject().ActiveSelf()) control->gameObject().SetActive(true);
}

// The screen and the camera are each optional. Without a screen the close-up does not last, since
// the next Update finds nothing shown and lowers the camera again.
void MetaHouse::ShowRoomUpgradeUI(int roomId) {
    if (roomId < 0 || roomId >= static_cast<int>(_instantiatedRooms.size())) return;
    MetaRoom* room = _instantiatedRooms[static_cast<std::size_t>(roomId)].Get();
    if (room == nullptr) return;
    if (_roomUpgradeUI) _roomUpgradeUI->ShowUI(roomId);
    if (engine::VirtualCamera* camera = _roomCamera.Get()) {
        const engine::Vector3 p = room->transform().Position();
        camera->SetPriority(kCloseUpPriority);
        engine::Transform& pose = camera->transform();
        // Only x and y follow the room; the camera keeps its own depth.
        engine::Vector3 at{p.x, p.y + _cameraOffset, pose.Position().z};
        const engine::Vector2Int screen = App().ScreenSize();
        // Moving the camera right shifts the room left, into the middle of the part the panel
        // leaves free. Taking the orthographic size as half the view's height, size 5 on a 1600 by
        // 800 screen shows 20 units across; a share of 0.4 covers 8 of them, and the middle of the
        // other 12 lies 0.4 * 5 * 2 = 4 units left of centre. Upright screens get no shift, nor
        // does a camera without an orthographic size.
        if (screen.x > screen.y && screen.y > 0) {
            const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
            at += pose.Right() *
                  (_wideScreenPanelShare * camera->OrthographicSize().value_or(0.0f) * aspect);
        }
        pose.SetPosition(at);
    }
}

bool MetaHouse::UpgradeShown() const {
    return _roomUpgradeUI && _roomUpgradeUI->Shown();
}

// The records in MetaHouseData stay; only the objects go.
void MetaHouse::DeInitialize() {
    for (const engine::Ref<MetaRoom>& room : _instantiatedRooms) {
        if (room) gameObject().GetScene().Destroy(room->gameObject());
    }
}

// Rooms cannot be picked while the upgrade screen is open. The camera is lowered only if it still
// has the close-up priority, so another priority set elsewhere is left alone.
void MetaHouse::Update() {
    if (_roomUpgradeUI && _roomUpgradeUI->Shown()) return;
    // Back from the close-up once the screen has closed.
    if (_roomCamera && _roomCamera->Priority() == kCloseUpPriority) _roomCamera->SetPriority(0);

    // A touch the interface claimed (a button over the house) never counts as one on a room:
    // TouchInProgress() leaves it out.
    const engine::TouchDetector& input = App().Input();
    // Only the frame in which a touch begins counts, so dragging a finger onto a room opens
    // nothing.
    if (!input.TouchInProgress() || input.CurrentTouch().phase != engine::TouchPhase::Began) return;
    const engine::Camera* camera = _mainCamera.Get();
    if (camera == nullptr) return;
    const auto hit = engine::Physics::Raycast(
        camera->ScreenPointToRay(input.CurrentTouch().startPosition), kRayLength, _roomLayer);
    if (!hit || hit->gameObject == nullptr) return;
    // Looked up on the hit object itself, not its parents, so a room's collider must sit on the
    // same object as its MetaRoom.
    const MetaRoom* room = hit->gameObject->GetComponent<MetaRoom>();
    if (room == nullptr) return;
    ShowRoomUpgradeUI(room->Id());
}

// With the first room at x = 10 and a floor width of 4, slot 2 is at x = 10 - 2 * 4 = 2. The index
// has no upper limit, as the add-room control stands one past the last room.
engine::Vector3 MetaHouse::SlotPosition(int index) const {
    const engine::Vector3 first =
        _firstRoomPosition ? _firstRoomPosition->transform().Position() : transform().Position();
    return first + engine::Vector3(-1.0f, 0.0f, 0.0f) * (_floorWidth * static_cast<float>(index));
}

// The pointer belongs to the `_rooms` entry, so use it at once and do not keep it across a
// SetRooms call.
const MetaRoomData* MetaHouse::RoomData(std::size_t entry) const {
    if (entry >= _rooms.size()) {
        engine::Log::Error("[MetaHouse] no rooms to build a room from");
        return nullptr;
    }
    const MetaRoomData* data = _rooms[entry].RoomData.get();
    if (data == nullptr || !data->RoomPrefab()) {
        engine::Log::Error("[MetaHouse] room entry " + std::to_string(entry) +
                           " has no room template");
        return nullptr;
    }
    return data;
}

}  // namespace game
