/*
 * Passes a press of the add-room button to the meta house, if it is there.
 */
#include "game/UI/Meta/AddNewRoom.h"

#include "game/InGame/Meta/MetaHouse.h"

namespace game {

void AddNewRoom::Initialize(MetaHouse* metaHouse) {
    _metaHouse = metaHouse;
}

void AddNewRoom::AddNewRoomButton() {
    if (MetaHouse* house = _metaHouse.Get()) house->AddNewRoom();
}

}  // namespace game
