/*
 * Keeps one list of room records per application and announces level changes to whoever listens.
 */
#include "game/InGame/Meta/MetaHouseData.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "game/InGame/Events/MetaEvents.h"

namespace game {

MetaHouseData& MetaHouseData::Instance() {
    InstanceSlot& slot = engine::Application::Current().Statics<InstanceSlot>();
    if (!slot.instance) Create();
    return *slot.instance;
}

void MetaHouseData::Create() {
    InstanceSlot& slot = engine::Application::Current().Statics<InstanceSlot>();
    if (!slot.instance) slot.instance = std::make_unique<MetaHouseData>();
    // Clears the list but keeps the object, so references from Instance stay valid.
    slot.instance->MetaRoomInfos.clear();
}

void MetaHouseData::UpgradeRoom(int roomId) {
    if (roomId < 0 || roomId >= static_cast<int>(MetaRoomInfos.size())) {
        engine::Log::Error("[MetaHouseData] no room " + std::to_string(roomId) + " to upgrade");
        return;
    }
    // Raised before the event because MetaHouse reads the new level from this list while handling
    // it.
    MetaRoomInfos[static_cast<std::size_t>(roomId)].Level += 1;
    engine::Application::Current().Events().Execute(MetaEvents::OnRoomUpgraded, roomId);
}

MetaRoomInfo MetaHouseData::AddNewRoom() {
    // The size before the append is the new index: after rooms 0 to 2 the id is 3.
    const MetaRoomInfo info{static_cast<std::int32_t>(MetaRoomInfos.size()), 1};
    MetaRoomInfos.push_back(info);
    return info;
}

}  // namespace game
