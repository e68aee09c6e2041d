/*
 * Switches decorations by room level: at level 2, minimum levels 1 and 2 show, 3 hides.
 */
#include "game/InGame/Meta/MetaRoomObjects.h"

namespace game {

void MetaRoomObjects::ShowObjects(int level) {
    for (const MetaRoomObject& levelObject : _levelObjects) {
        if (engine::GameObject* item = levelObject.Item())
            item->SetActive(level >= levelObject.MinLevel());
    }
}

}  // namespace game
