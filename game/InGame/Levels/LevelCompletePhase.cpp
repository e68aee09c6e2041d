#include "game/InGame/Levels/LevelCompletePhase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/NavigationGraph.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Levels/LevelManager.h"
#include "game/InGame/PhaseManager.h"
#include "game/InGame/VFX/LevelFinishVFX.h"
#include "game/Sounds/SoundManager.h"
#include "game/Sounds/SoundNames.h"
#include "game/UI/InGame/WinPanelUI.h"

namespace game {

void LevelCompletePhase::SetLevelFinishVfx(LevelFinishVFX* levelFinishVfx) {
    _levelFinishVfx = levelFinishVfx;
}

void LevelCompletePhase::SetWinPanelUI(WinPanelUI* winPanelUI) {
    _winPanelUI = winPanelUI;
}

void LevelCompletePhase::Awake() {
    _phaseManager = gameObject().GetScene().FindObjectOfType<PhaseManager>();
}

void LevelCompletePhase::StartPhase(bool debugLevels) {
    _phaseStarted = true;
    _phaseEnded = false;
    _debugLevels = debugLevels;
    StartAfterAds();
}

void LevelCompletePhase::StartAfterAds() {
    SoundManager::Play(SoundNames::LevelComplete, 1.0f);
    _rotationDestination = -1.0f;
    _graph = engine::NavigationGraph::Find(gameObject().GetScene(), "MainGraph");
    // The phase machine may join the phases' object after this component woke.
    if (!_phaseManager) _phaseManager = gameObject().GetScene().FindObjectOfType<PhaseManager>();
    if (_winPanelUI) {
        _winPanelUI->StartWin();
        const bool known = _phaseManager && _phaseManager->CurrentLevelData();
        _winPanelUI->SetRewardUI(known ? _phaseManager->CurrentLevelData()->Reward() : 0,
                                 _debugLevels);
    }
    if (_graph) _graph->EnterNode("WinLevel");
    _cameraHandle = gameObject().GetScene().FindWithTag("CameraHand");
    if (_levelFinishVfx) _levelFinishVfx->StartVFX();
}

void LevelCompletePhase::Update() {
    if (!_phaseStarted) return;
    if (std::abs(_rotationDestination - _currentRotationT) < 0.001f) {
        _rotationDestination = -_rotationDestination;
        return;
    }
    _currentRotationT +=
        (_rotationDestination < 0.0f ? -1.0f : 1.0f) * kSwingSpeed * App().GetTime().DeltaTime();
    if ((_rotationDestination < 0.0f && _currentRotationT < _rotationDestination) ||
        (_rotationDestination >= 0.0f && _currentRotationT > _rotationDestination)) {
        _currentRotationT = _rotationDestination;
    }
    UpdateCameraRotation(kCameraSwingAngle);
}

void LevelCompletePhase::UpdateCameraRotation(float maxAngle) {
    if (!_cameraHandle) return;
    const float t = std::clamp((_currentRotationT + 1.0f) / 2.0f, 0.0f, 1.0f);
    _cameraHandle->transform().SetEulerAngles({0.0f, glm::mix(-maxAngle, maxAngle, t), 0.0f});
}

void LevelCompletePhase::EndPhase() {
    _phaseStarted = false;
    LevelManager::instance()->Unload();
    _currentRotationT = 0.0f;
    _phaseEnded = false;
    UpdateCameraRotation(0.0f);
    if (_levelFinishVfx) _levelFinishVfx->StopVFX();
    if (_winPanelUI) _winPanelUI->StopWin();
}

}  // namespace game
