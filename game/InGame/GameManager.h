#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"
#include "game/UI/Rate/RateController.h"

namespace game {

class LevelData;
class LevelList;
class PhaseManager;

// Carries the game from level to level: picks the level for the player's level number, hands
// it to the phase machine, starts the next one a moment after a level is over and offers the
// rate prompt. Also keeps the social service informed and pauses the game while it covers it.
class GameManager final : public engine::Component {
public:
    static constexpr float kDefaultStartDelay = 0.2f;

    void SetDebugLevels(bool debugLevels) noexcept { _debugLevels = debugLevels; }
    void SetLevelForDebug(std::shared_ptr<const LevelData> level) {
        _levelForDebug = std::move(level);
    }
    void SetLoadNextLevelWithoutFirstAndSecond(bool skip) noexcept {
        _loadNextLevelWithoutFirstAndSecond = skip;
    }
    void SetRateController(RateController* rateController) noexcept {
        _rateController = rateController;
    }
    void SetLevelList(std::shared_ptr<const LevelList> levelList) {
        _levelList = std::move(levelList);
    }
    void SetTimeForStartDelay(float seconds) noexcept { _timeForStartDelay = seconds; }

    [[nodiscard]] const std::shared_ptr<const LevelData>& CurrentLevelData() const noexcept {
        return _currentLevelData;
    }
    void StartNewLevel();
    // Plays `level` once outside the list (no coins, the level number kept), in place of the
    // level in play, which is dropped; a restart plays it again, and once it is won the game
    // goes on with the player's own level, from the town. Before the game has started, it is
    // the first level played.
    void PlayOutsideList(std::shared_ptr<const LevelData> level);
    // List index of the level for the player's level number: the list once in order, then
    // round and round from its third level (or its first when nothing is skipped).
    [[nodiscard]] int GetLevelId() const;
    [[nodiscard]] bool SkipTwoFirstLevels() const noexcept {
        return !_debugLevels && _loadNextLevelWithoutFirstAndSecond;
    }
    void InitCallback();
    void OnHideGame(bool isGameShown);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    [[nodiscard]] int LevelCount() const;
    void OnGameStarted() { StartNewLevel(); }
    void OnProgressClearing();
    // The next level: the one asked to be played outside the list, else the player's own.
    void StartNextLevel();

    bool _debugLevels{false};
    std::shared_ptr<const LevelData> _levelForDebug;
    bool _loadNextLevelWithoutFirstAndSecond{true};
    engine::Ref<RateController> _rateController;
    engine::Ref<PhaseManager> _phaseManager;
    std::shared_ptr<const LevelList> _levelList;
    std::shared_ptr<const LevelData> _currentLevelData;
    // Played outside the list until won; `_outsideAsked` until it has started.
    std::shared_ptr<const LevelData> _outsideLevel;
    bool _outsideAsked{false};
    bool _started{false};
    float _timer{0.0f};
    float _timeForStartDelay{kDefaultStartDelay};
    engine::Subscriptions _subscriptions;
};

}  // namespace game
