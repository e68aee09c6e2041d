#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class MetaHouse;

// Keeps the whole row of the meta house in the house camera's view - every room and the
// add-room slot after them - as rooms are added.
class MetaHouseFraming final : public engine::Component {
public:
    void SetHouse(MetaHouse* house, float floorWidth, float roomHeight);
    void SetCamera(engine::VirtualCamera* camera) { _camera = camera; }

protected:
    void Update() override;

private:
    engine::Ref<MetaHouse> _house;
    engine::Ref<engine::VirtualCamera> _camera;
    float _floorWidth{1.0f};
    float _roomHeight{1.0f};
};

}  // namespace game
