/*
 * Celebrates a won level and then clears it away. StartPhase plays the win and lets Update swing
 * the camera rig; the next button only raises the ended flag, so the swing goes on until EndPhase
 * is called. EndPhase unloads the level, straightens the rig and closes the effects and the win
 * screen.
 */
#include "game/InGame/Levels/LevelCompletePhase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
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
    _sway.HeadForStart();
    _graph = engine::NavigationGraph::Find(gameObject().GetScene(), "MainGraph");
    // The phase machine may join the phases' object after this component woke.
    if (!_phaseManager) _phaseManager = gameObject().GetScene().FindObjectOfType<PhaseManager>();
    if (_winPanelUI) {
        _winPanelUI->StartWin();
        // Without a phase manager or a current level the win screen still opens, with a reward of
        // 0.
        const bool known = _phaseManager && _phaseManager->CurrentLevelData();
        _winPanelUI->SetRewardUI(known ? _phaseManager->CurrentLevelData()->Reward() : 0,
                                 _debugLevels);
    }
    if (_graph) _graph->EnterNode("WinLevel");
    _cameraHandle = gameObject().GetScene().FindWithTag("CameraHand");
    if (_levelFinishVfx) _levelFinishVfx->StartVFX();
}

void LevelCompletePhase::Update() {
    // Idle before StartPhase and after EndPhase, so the rig stays where EndPhase leaves it.
    if (!_phaseStarted) return;
    _sway.Advance(App().GetTime().DeltaTime());
    UpdateCameraRotation(kCameraSwingAngle);
}

void LevelCompletePhase::UpdateCameraRotation(float maxAngle) {
    _sway.Apply(_cameraHandle.Get(), maxAngle);
}

void LevelCompletePhase::EndPhase() {
    _phaseStarted = false;
    LevelManager* levels = LevelManager::instance();
    // On a restart from an earlier phase there may be no loaded level; Unload then returns without
    // doing anything.
    if (NOOK_ASSERT(levels != nullptr, "[LevelComplete] the level manager is gone"))
        levels->Unload();
    // Update no longer moves the rig at this point, so the centred sway has to be applied by hand
    // with the UpdateCameraRotation call below.
    _sway.Centre();
    _phaseEnded = false;
    UpdateCameraRotation(0.0f);
    if (_levelFinishVfx) _levelFinishVfx->StopVFX();
    if (_winPanelUI) _winPanelUI->StopWin();
}

}  // namespace game
