/*
 * Keeps the latest tap progress as given, and Initialize resets it to zero.
 */
#include "game/InGame/Rooms/SpecialRoomObject.h"

namespace game {

void SpecialRoomObject::Initialize() {
    _currentT = 0.0f;
}

void SpecialRoomObject::OnTapAction(float t) {
    _currentT = t;
}

}  // namespace game
