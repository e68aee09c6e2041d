#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MetaHouse;

// The add-room control behind the last room of the meta house.
class AddNewRoom final : public engine::Component {
public:
    void Initialize(MetaHouse* metaHouse);
    // The control's button.
    void AddNewRoomButton();

private:
    engine::Ref<MetaHouse> _metaHouse;
};

}  // namespace game
