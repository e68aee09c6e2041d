#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/math/Math.h"
#include "game/InGame/Meta/CurrentRoom.h"
#include "game/InGame/Meta/MetaRoomInfo.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class MaterialLibrary;
class MetaRoom;
class MetaRoomData;
class RoomDesignsData;
class RoomUpgrade;

// The meta house: a row of rooms along -x, each one floor width further than the last, with the
// add-room control in the slot after the last room. A touch that begins on a room opens its
// upgrade screen and brings the close-up camera over it; a touch the interface takes does not,
// so the scene's event system must be created before the house.
//
// It starts when its object is first active: the rooms are built then, so a house kept inactive
// until the player opens it builds nothing before.
class MetaHouse final : public engine::Component {
public:
    // The close-up camera's priority while the upgrade screen is open.
    static constexpr int kCloseUpPriority = 2;
    static constexpr float kDefaultCameraOffset = 1.25f;
    // World units a touch's ray reaches.
    static constexpr float kRayLength = 100.0f;

    // A world-space canvas carrying an AddNewRoom below it.
    void SetNewRoomUIPrefab(engine::Template prefab);
    // Layers of the rooms' touch colliders.
    void SetRoomLayer(engine::LayerMask layers) noexcept { _roomLayer = layers; }
    void SetDesignDatabase(std::shared_ptr<const RoomDesignsData> designs);
    // Turns the designs' material ids into materials for the rooms.
    void SetMaterials(std::shared_ptr<MaterialLibrary> materials);
    // Where room 0 stands; without one, at the house's own position.
    void SetFirstRoomPosition(engine::Transform* position);
    void SetFloorWidth(float width) noexcept { _floorWidth = width; }
    // At least one; the first is the room every added room is built from.
    void SetRooms(std::vector<CurrentRoom> rooms);
    void SetRoomUpgradeUI(RoomUpgrade* roomUpgradeUI);
    void SetRoomCamera(engine::VirtualCamera* roomCamera);
    void SetCameraOffset(float offset) noexcept { _cameraOffset = offset; }
    // The share of a wide screen's width that the upgrade screen's panel takes at the right:
    // there the close-up shows the room in the part left of it.
    void SetWideScreenPanelShare(float share) noexcept { _wideScreenPanelShare = share; }
    // The camera that touches are cast from and the add-room control is touched through.
    void SetMainCamera(engine::Camera* camera);

    void Initialize();
    // Appends a level 1 record per predefined room to the house's data.
    void CreateMetaData();
    // The add-room button: a new record and its room in the slot after the last room.
    void AddNewRoom();
    void OnRoomUpgraded(int roomId);
    void InitializeNewRoomUI();
    void InstantiateNewRoom(const MetaRoomInfo& metaRoomInfo, const MetaRoomData& metaRoomData,
                            int id);
    void UpdateAddNewRoomUI();
    void ShowRoomUpgradeUI(int roomId);
    // A room's upgrade screen is open.
    [[nodiscard]] bool UpgradeShown() const;
    // Destroys every room object; the list keeps its (now empty) references.
    void DeInitialize();

    // Index = room id; an entry reads empty once its room is destroyed.
    [[nodiscard]] const std::vector<engine::Ref<MetaRoom>>& InstantiatedRooms() const noexcept {
        return _instantiatedRooms;
    }
    // The add-room control, or nullptr before the house starts.
    [[nodiscard]] engine::Canvas* FirstFloorNewRoomUI() const { return _firstFloorNewRoomUI.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // Where room (or slot) `index` stands.
    [[nodiscard]] engine::Vector3 SlotPosition(int index) const;
    // The room description of a `_rooms` entry, or nullptr (logged) when it has none.
    [[nodiscard]] const MetaRoomData* RoomData(std::size_t entry) const;

    engine::Template _newRoomUIPrefab;
    engine::LayerMask _roomLayer{};
    std::shared_ptr<const RoomDesignsData> _designDatabase;
    std::shared_ptr<MaterialLibrary> _materials;
    engine::Ref<engine::GameObject> _firstRoomPosition;
    float _floorWidth{0.0f};
    std::vector<CurrentRoom> _rooms;
    engine::Ref<RoomUpgrade> _roomUpgradeUI;
    engine::Ref<engine::VirtualCamera> _roomCamera;
    float _cameraOffset{kDefaultCameraOffset};
    float _wideScreenPanelShare{0.0f};
    engine::Ref<engine::Camera> _mainCamera;
    std::vector<engine::Ref<MetaRoom>> _instantiatedRooms;
    engine::Ref<engine::Canvas> _firstFloorNewRoomUI;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
