#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"

namespace engine {
class NavigationGraph;
class Text;
}  // namespace engine

namespace game {

// The upgrade screen of one meta room: its level and the price of the next level. The price is
// only shown; an upgrade spends nothing.
//
// It moves "MetaGraph" between the nodes "MetaHouse" and "MetaRoomUpgrade". The graph is found
// when the screen first runs (a screen built before its graph, or woken in the same activation,
// still finds it), and entering "MetaHouse" then is the screen's start.
class RoomUpgrade final : public engine::Component {
public:
    static constexpr const char* GraphName = "MetaGraph";
    static constexpr const char* HouseNode = "MetaHouse";
    static constexpr const char* UpgradeNode = "MetaRoomUpgrade";

    void SetRoomLevelText(engine::Text* text);
    void SetRoomUpgradeCostText(engine::Text* text);

    void ShowUI(int roomId);
    // The close button.
    void HideUI();
    void UpdateRoomInfo(int level);
    void OnRoomUpgraded(int roomId);
    // Level x 1000 for levels 1 to 5, 1000000 for any other.
    [[nodiscard]] static int GetCostByLevel(int level);
    // The upgrade button: upgrades the room the screen shows.
    void OnUpgradeButton();

    [[nodiscard]] bool Shown() const noexcept { return _shown; }
    [[nodiscard]] int CurrentRoomId() const noexcept { return _currentRoomId; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // The graph, looked up again while it is missing.
    engine::NavigationGraph* Graph();
    void EnterNode(const char* node);

    engine::Ref<engine::Text> _roomLevelText;
    engine::Ref<engine::Text> _roomUpgradeCostText;
    int _currentRoomId{0};
    engine::Ref<engine::NavigationGraph> _graph;
    bool _shown{false};
    engine::Subscriptions _subscriptions;
};

}  // namespace game
