/*
 * Treats a level's grid and items as one unit that is loaded and unloaded together. Initialize
 * goes from grid to items to the loaded event, and Unload from grid to items to the unloaded
 * event. A non-null _levelData is what Unload takes as a sign that a level is loaded.
 */
#include "game/InGame/Levels/LevelManager.h"

#include "engine/base/Log.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"

namespace game {

void LevelManager::OnCreated() {
    _itemsManager = std::make_unique<ItemsManager>(App());
    // The looks may arrive before or after the items manager exists, so both this method and
    // SetLookLibrary pass them on.
    _itemsManager->SetLookLibrary(_looks);
}

void LevelManager::Start() {
    if (_initializeOnStart) Initialize(_levelData);
}

void LevelManager::SetLookLibrary(std::shared_ptr<LookLibrary> looks) {
    _looks = std::move(looks);
    if (_itemsManager) _itemsManager->SetLookLibrary(_looks);
}

void LevelManager::SetGrid(GridManager& grid) {
    _grid = &grid;
}

void LevelManager::Initialize(std::shared_ptr<const LevelData> levelData) {
    // A null level is refused before anything changes, so a level that is already loaded stays.
    if (!levelData) {
        engine::Log::Error("[Level] there is no level to initialise");
        return;
    }
    _levelData = std::move(levelData);
    // The grid's corner is the room's root component, which the loading phase has put in place.
    if (const auto* room = App().GetScene().FindObjectOfType<RoomDesignHandler>()) {
        GridManager::Kept(_grid).Initialize(*_levelData, *room);
    } else {
        engine::Log::Error("[Level] no room stands in the scene; the grid is not built");
    }
    _itemsManager->Initialize(_levelData->DataSetOne(), _levelData->RoomData());
    App().Events().Execute(LevelEvents::OnLevelLoaded,
                           static_cast<const LevelData*>(_levelData.get()), true);
}

void LevelManager::Unload() {
    if (!_levelData) return;
    GridManager::Kept(_grid).Deinitialize(_levelData->RoomData());
    _itemsManager->Unload();
    // Cleared after the grid has used its room data but before the event, so handlers that ask for
    // LoadedLevel already get null.
    _levelData = nullptr;
    App().Events().Execute(LevelEvents::OnLevelUnloaded, static_cast<const LevelData*>(nullptr));
}

std::shared_ptr<const LevelsSetData> LevelManager::GetLevelSetData() const {
    return _levelData ? _levelData->DataSetOne() : nullptr;
}

}  // namespace game
