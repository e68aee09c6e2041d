/*
 * Drives the upgrade screen of a room from the house's data. ShowUI picks the room, an upgrade
 * goes to the data, and the texts follow when the upgrade event arrives, which needs the component
 * enabled. Screen changes go through EnterNode, which finds the graph on demand and only logs when
 * there is none.
 */
#include "game/UI/Meta/RoomUpgrade.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/Text.h"
#include "game/InGame/Events/MetaEvents.h"
#include "game/InGame/Meta/MetaHouseData.h"

namespace game {
namespace {

constexpr int kCostPerLevel = 1000;
constexpr int kTopPricedLevel = 5;
constexpr int kUnpricedCost = 1000000;

// The level of a room of the house's data; 0 for an id that is no room's.
int LevelOf(int roomId) {
    const auto& infos = MetaHouseData::Instance().MetaRoomInfos;
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (roomId < 0 || roomId >= static_cast<int>(infos.size())) return 0;
    return infos[static_cast<std::size_t>(roomId)].Level;
}

}  // namespace

void RoomUpgrade::SetRoomLevelText(engine::Text* text) {
    _roomLevelText = text;
}

void RoomUpgrade::SetRoomUpgradeCostText(engine::Text* text) {
    _roomUpgradeCostText = text;
}

void RoomUpgrade::OnEnable() {
    _subscriptions.Add(App().Events(), MetaEvents::OnRoomUpgraded, this,
                       &RoomUpgrade::OnRoomUpgraded);
}

void RoomUpgrade::OnDisable() {
    _subscriptions.Clear();
}

void RoomUpgrade::Start() {
    EnterNode(HouseNode);
}

void RoomUpgrade::ShowUI(int roomId) {
    EnterNode(UpgradeNode);
    _currentRoomId = roomId;
    // An id without a room gets level 0, so the screen then reads LEVEL 0 and 1000000.
    UpdateRoomInfo(LevelOf(roomId));
    _shown = true;
}

void RoomUpgrade::HideUI() {
    EnterNode(HouseNode);
    _shown = false;
}

void RoomUpgrade::UpdateRoomInfo(int level) {
    if (_roomLevelText) _roomLevelText->SetText("LEVEL " + std::to_string(level));
    if (_roomUpgradeCostText) _roomUpgradeCostText->SetText(std::to_string(GetCostByLevel(level)));
}

void RoomUpgrade::OnRoomUpgraded(int roomId) {
    // Another room's upgrade must not put its level on this room's screen.
    if (roomId != _currentRoomId) return;
    UpdateRoomInfo(LevelOf(roomId));
}

int RoomUpgrade::GetCostByLevel(int level) {
    // Level 5 costs 5000; levels 0 and 6 fall outside the priced range and cost 1000000.
    return level >= 1 && level <= kTopPricedLevel ? level * kCostPerLevel : kUnpricedCost;
}

void RoomUpgrade::OnUpgradeButton() {
    // The texts are left alone here; OnRoomUpgraded rewrites them from the data.
    MetaHouseData::Instance().UpgradeRoom(_currentRoomId);
}

engine::NavigationGraph* RoomUpgrade::Graph() {
    if (!_graph) _graph = engine::NavigationGraph::Find(gameObject().GetScene(), GraphName);
    return _graph.Get();
}

void RoomUpgrade::EnterNode(const char* node) {
    if (engine::NavigationGraph* graph = Graph()) {
        graph->EnterNode(node);
    } else {
        engine::Log::Warning(std::string("[RoomUpgrade] no navigation graph ") + GraphName);
    }
}

}  // namespace game
