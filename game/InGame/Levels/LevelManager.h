#pragma once

#include <memory>

#include "game/Base/SingletonBehaviour.h"
#include "game/InGame/Items/ItemsManager.h"
#include "game/InGame/Levels/LevelData.h"

namespace game {

class GridManager;
class LookLibrary;

// Brings one level's room grid and furniture into being and takes them away again: the decorate
// phase hands it the level, the level-complete phase unloads it. Owns the items manager.
//
// Initialize raises "OnLevelLoaded" after the grid and the items manager are ready, so the
// storage platform's handler creates every item (through "ItemAppearsOnStorage") before
// Initialize returns.
class LevelManager final : public SingletonBehaviour<LevelManager> {
public:
    // Scene settings: a level to start with as soon as the component starts, if asked to.
    void SetInitializeOnStart(bool initializeOnStart) noexcept {
        _initializeOnStart = initializeOnStart;
    }
    void SetLevelData(std::shared_ptr<const LevelData> levelData) {
        _levelData = std::move(levelData);
    }
    // Where item looks come from; without one, items are plain boxes of their footprint.
    void SetLookLibrary(std::shared_ptr<LookLibrary> looks);
    // The room grid levels are built on; a level manager not handed one uses the scene's.
    void SetGrid(GridManager& grid);

    // Builds the grid of the level's room, hands the items to the items manager and raises
    // "OnLevelLoaded" (the level, true). The room template must already stand in the scene.
    void Initialize(std::shared_ptr<const LevelData> levelData);
    // Takes the grid down, destroys the items and raises "OnLevelUnloaded" (null); nothing when
    // no level is loaded.
    void Unload();

    // The loaded level; null when none is.
    [[nodiscard]] const std::shared_ptr<const LevelData>& LoadedLevel() const noexcept {
        return _levelData;
    }
    // The loaded level's items; null when none is loaded.
    [[nodiscard]] std::shared_ptr<const LevelsSetData> GetLevelSetData() const;
    [[nodiscard]] ItemsManager& Items() const noexcept { return *_itemsManager; }

protected:
    void OnCreated() override;
    void Start() override;

private:
    bool _initializeOnStart{false};
    std::shared_ptr<const LevelData> _levelData;
    std::unique_ptr<ItemsManager> _itemsManager;
    std::shared_ptr<LookLibrary> _looks;
    engine::Ref<GridManager> _grid;
};

}  // namespace game
