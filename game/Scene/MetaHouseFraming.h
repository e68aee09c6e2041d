#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class MetaHouse;
class RoomUpgrade;

// The house camera over the row of rooms, which is wider than a portrait screen: it shows about
// two slots, starts at the newest end (the last room and the add-room slot) and goes back there
// whenever a room is added; a drag across empty space pans along the row.
class MetaHouseFraming final : public engine::Component {
public:
    static constexpr float kVisibleSlots = 2.2f;

    void SetHouse(MetaHouse* house, float floorWidth, float roomHeight);
    void SetCamera(engine::VirtualCamera* camera) { _camera = camera; }
    // No panning while the upgrade screen is open.
    void SetRoomUpgrade(RoomUpgrade* roomUpgrade) { _roomUpgrade = roomUpgrade; }
    // Pans so that world x stands in the middle, as near as the row's ends allow.
    void Show(float x) noexcept { _x = x; }

protected:
    void Update() override;

private:
    engine::Ref<MetaHouse> _house;
    engine::Ref<engine::VirtualCamera> _camera;
    engine::Ref<RoomUpgrade> _roomUpgrade;
    float _floorWidth{1.0f};
    float _roomHeight{1.0f};
    int _slotsSeen{0};
    float _x{0.0f};
    std::optional<float> _dragFrom;  // screen x of the touch last frame
};

}  // namespace game
