/*
 * Adds up unscaled time while the phase is LevelCompleted, then sets _won before quitting, so Quit
 * is called once and Won() already holds.
 */
#include "game/Editor/EditorPlayReturn.h"

#include "engine/core/Application.h"
#include "game/InGame/PhaseManager.h"

namespace game {

EditorPlayReturn::EditorPlayReturn(PhaseManager& phases) : _phases(&phases) {}

void EditorPlayReturn::Update() {
    if (!_phases || _won) return;
    if (_phases->CurrentPhase() != Phase::LevelCompleted) return;
    _sinceWin += App().GetTime().UnscaledDeltaTime();
    if (_sinceWin < kSecondsAfterWin) return;
    _won = true;
    App().Quit();
}

}  // namespace game
