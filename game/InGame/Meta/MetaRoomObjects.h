#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/InGame/Meta/MetaRoomObject.h"

namespace game {

// A meta room's decoration set: each decoration shows from its level on.
class MetaRoomObjects final : public engine::Component {
public:
    void SetLevelObjects(std::vector<MetaRoomObject> levelObjects) {
        _levelObjects = std::move(levelObjects);
    }
    [[nodiscard]] const std::vector<MetaRoomObject>& LevelObjects() const noexcept {
        return _levelObjects;
    }
    void ShowObjects(int level);

private:
    std::vector<MetaRoomObject> _levelObjects;
};

}  // namespace game
