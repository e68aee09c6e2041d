#pragma once

#include <memory>

#include "engine/core/Scene.h"

namespace engine {
class Material;
}

namespace game {

struct RoomFraming;

// The storage platform the level's items wait on: a rounded slab with a coloured rim, shown in
// front of the room's open corner (right of the room on a wide screen) and slid away to the side
// when hidden.
class StoragePlatformTemplate {
public:
    StoragePlatformTemplate() = delete;
    [[nodiscard]] static engine::Template Make(const RoomFraming& room,
                                               std::shared_ptr<engine::Material> lit);
};

}  // namespace game
