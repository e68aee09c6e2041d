/*
 * Runs the chain of levels on top of the phase manager. The GameStarted event leads to
 * StartNewLevel, and from then on Update waits for the phase manager to report a completed level,
 * lets a short delay pass and calls StartNextLevel, which picks the level data and hands it over.
 * A level asked for outside the list is kept in _outsideLevel and goes before the player's own.
 * Separately, the social service is told of activation at start and on each return from a pause.
 */
#include "game/InGame/GameManager.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/social/SocialService.h"
#include "game/InGame/Events/GameEvents.h"
#include "game/InGame/Levels/LevelList.h"
#include "game/InGame/PhaseManager.h"
#include "game/Player/PlayerData.h"
#include "game/UI/Rate/RateController.h"

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr int kFirstRateLevel = 4;
constexpr float kRateCooldownSeconds = 180.0f;

void ReportActivation() {
    if (engine::SocialService* social = engine::SocialService::Shared()) social->ActivateApp();
}

}  // namespace

// The phase manager must sit on the same object, since the other methods use it without a check.
// The social part comes last because it returns early when there is no service.
void GameManager::Awake() {
    _phaseManager = gameObject().GetComponent<PhaseManager>();
    App().SetTargetFrameRate(kTargetFrameRate);
    engine::SocialService* social = engine::SocialService::Shared();
    if (social == nullptr) return;
    if (social->IsInitialized()) {
        social->ActivateApp();
    } else {
        social->Init([this] { InitCallback(); },
                     [this](bool isGameShown) { OnHideGame(isGameShown); });
    }
}

void GameManager::OnEnable() {
    engine::EventBus& events = App().Events();
    _subscriptions.Add(events, GameEvents::GameStarted, this, &GameManager::OnGameStarted);
    _subscriptions.Add(events, GameEvents::ProgressClearing, this,
                       &GameManager::OnProgressClearing);
}

void GameManager::OnProgressClearing() {
    // A new save starts from its own first level, not from a level asked for before.
    _outsideLevel = nullptr;
    _outsideAsked = false;
    // Before the game has started there is no level to drop; the first one will read the new
    // save.
    if (_started) _phaseManager->AbandonLevel();
}

void GameManager::OnDisable() {
    _subscriptions.Clear();
}

// Being called does not mean that Init succeeded, so the state is asked for again.
void GameManager::InitCallback() {
    engine::SocialService* social = engine::SocialService::Shared();
    if (social != nullptr && social->IsInitialized()) {
        social->ActivateApp();
    } else {
        engine::Log::Info("[GameManager] the social service failed to initialise");
    }
}

void GameManager::OnHideGame(bool isGameShown) {
    App().GetTime().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

// Only the return from a pause matters; if the service is still not initialised, this tries Init
// once more.
void GameManager::OnApplicationPause(bool paused) {
    if (paused) return;
    engine::SocialService* social = engine::SocialService::Shared();
    if (social == nullptr) return;
    if (social->IsInitialized()) {
        social->ActivateApp();
    } else {
        social->Init(&ReportActivation);
    }
}

int GameManager::LevelCount() const {
    return _levelList ? static_cast<int>(_levelList->Levels().size()) : 0;
}

void GameManager::StartNewLevel() {
    // From here on there may be a level in play, so a cleared save or an outside level has to
    // abandon it; before that, they only change what starts first.
    _started = true;
    StartNextLevel();
}

void GameManager::PlayOutsideList(std::shared_ptr<const LevelData> level) {
    _outsideLevel = std::move(level);
    _outsideAsked = true;
    // The dropped level ends at once; Update starts this one after the usual pause.
    if (_started) _phaseManager->AbandonLevel();
}

void GameManager::StartNextLevel() {
    // A restarted outside level is played again though _outsideAsked was cleared at its first
    // start. Once it is won both conditions are false, and the level is forgotten below.
    const bool again = _phaseManager->LevelRestarted() && _phaseManager->OutsideList();
    if (_outsideLevel && (_outsideAsked || again)) {
        _outsideAsked = false;
        _currentLevelData = _outsideLevel;
        _phaseManager->StartOutsideList(_currentLevelData);
        return;
    }
    _outsideLevel = nullptr;
    if (_debugLevels) {
        _currentLevelData = _levelForDebug;
    } else if (LevelCount() > 0) {
        // With an empty list the level data stays as it was, null at first.
        _currentLevelData = _levelList->Levels()[GetLevelId()];
    }
    _phaseManager->StartPhases(_currentLevelData, _debugLevels);
}

// With 10 levels and two skipped, level 10 gives index 9, level 11 gives 0 % 8 + 2 = 2, level 18
// gives index 9 and level 19 is back at 2.
int GameManager::GetLevelId() const {
    const int count = LevelCount();
    const int level = PlayerData::Instance().CurrentLevelIndex;
    // A level number below 1 (a save from a bad build) plays the first level.
    if (count == 0 || level <= 1) return 0;
    if (level <= count) return level - 1;
    int skipped = SkipTwoFirstLevels() ? 2 : 0;
    // Content checks refuse such lists; should one slip through, cycle through all of it.
    if (count - skipped < 1) skipped = 0;
    // At least 1 by now, as the modulo needs: count is not 0, and skipped was reset if it used up
    // the whole list.
    const int cycle = count - skipped;
    return (level - count - 1) % cycle + skipped;
}

void GameManager::Update() {
    if (!_phaseManager->LevelCompleted()) return;
    engine::Application& app = App();
    // The timer runs only while a level is completed, and even a delay of 0 waits for one more
    // Update, because the comparison includes equality.
    if (_timer <= _timeForStartDelay) {
        _timer += app.GetTime().DeltaTime();
        return;
    }
    _timer = 0.0f;
    StartNextLevel();

    // The prompt is considered only right after a level has been started. The cooldown is measured
    // in unscaled time, so a time scale of 0 does not stretch it.
    PlayerData& player = PlayerData::Instance();
    if (!player.Rated && player.CurrentLevelIndex >= kFirstRateLevel &&
        app.GetTime().UnscaledTime() - player.LastRateTime > kRateCooldownSeconds &&
        _rateController) {
        _rateController->ShowView();
    }
}

}  // namespace game
