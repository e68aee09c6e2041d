#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "game/InGame/Levels/LevelsSetData.h"
#include "game/InGame/Rooms/RoomData.h"

namespace game {

// One level: its room, the items to place, the coin reward and the light's angle.
class LevelData {
public:
    // The label of the level in the town view.
    [[nodiscard]] const std::string& LevelName() const noexcept { return _levelName; }
    void SetLevelName(std::string levelName) { _levelName = std::move(levelName); }
    // Coins awarded when the level is won.
    [[nodiscard]] int Reward() const noexcept { return _reward; }
    void SetReward(int reward) noexcept { _reward = reward; }
    // Euler angles in degrees the directional light turns to while the level loads.
    [[nodiscard]] engine::Vector3 LightRotation() const noexcept { return _lightRotation; }
    void SetLightRotation(engine::Vector3 lightRotation) noexcept {
        _lightRotation = lightRotation;
    }
    // A deliberately easier level after hard ones: the list's rising difficulty skips it.
    [[nodiscard]] bool Breather() const noexcept { return _breather; }
    void SetBreather(bool breather) noexcept { _breather = breather; }
    // The room; null until set.
    [[nodiscard]] const std::shared_ptr<const game::RoomData>& RoomData() const noexcept {
        return _roomData;
    }
    void SetRoomData(std::shared_ptr<const game::RoomData> roomData) {
        _roomData = std::move(roomData);
    }
    // The items to place; null until set.
    [[nodiscard]] const std::shared_ptr<const LevelsSetData>& DataSetOne() const noexcept {
        return _dataSetOne;
    }
    void SetDataSetOne(std::shared_ptr<const LevelsSetData> dataSetOne) {
        _dataSetOne = std::move(dataSetOne);
    }

private:
    std::string _levelName;
    int _reward{0};
    engine::Vector3 _lightRotation{90.0f, 0.0f, -90.0f};
    bool _breather{false};
    std::shared_ptr<const game::RoomData> _roomData;
    std::shared_ptr<const LevelsSetData> _dataSetOne;
};

}  // namespace game
