#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/Content/SceneLayout.h"
#include "game/InGame/Items/ItemData.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Levels/LevelList.h"
#include "game/InGame/Levels/LevelsSetData.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/InGame/Rooms/RoomDesignsData.h"
#include "game/Looks/Look.h"
#include "game/Looks/MaterialData.h"

namespace game {

// All authored content, shared read-only. Assets are keyed by id: their file's name without
// ".json".
struct ContentDatabase {
    template <class T>
    using Table = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

    // Keyed by material id; all of materials.json.
    Table<MaterialData> materials;
    // What scene templates look like, keyed by template id (ItemsSet::ItemPrefab,
    // RoomData::RoomPrefab).
    Table<Look> looks;
    Table<ItemData> items;
    Table<LevelsSetData> levelSets;
    Table<RoomData> rooms;
    Table<LevelData> levels;
    // Never null; empty when its file did not load.
    std::shared_ptr<const LevelList> levelList{std::make_shared<const LevelList>()};
    // Never null; empty when its file did not load.
    std::shared_ptr<const RoomDesignsData> roomDesigns{std::make_shared<const RoomDesignsData>()};
    // Null when scene.json did not load.
    std::shared_ptr<const SceneLayout> scene;
};

}  // namespace game
