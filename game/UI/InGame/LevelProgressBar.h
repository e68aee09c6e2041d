#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"
#include "engine/tween/Tween.h"

namespace engine {
class Slider;
class Transform;
}  // namespace engine

namespace game {

class ItemMovement;
class LevelData;

// The decorate phase's progress bar: a slider that fills by one equal share for every distinct
// item standing placed in the room and empties by a share when one goes back to storage. Each
// change glides over 0.5 s from the value shown at that moment to the new progress.
class LevelProgressBar final : public engine::Component {
public:
    static constexpr float kFillDuration = 0.5f;

    // The point at the filled end of the bar, set in the scene; coin flights aim at it.
    [[nodiscard]] engine::Transform* EndFillPoint() const noexcept;
    void SetEndFillPoint(engine::Transform* point);

    // The last end value asked for.
    [[nodiscard]] float TargetProgress() const noexcept { return _targetProgress; }
    // Set once the bar has shown full since the level began.
    [[nodiscard]] bool IsLevelComplete() const noexcept { return _isLevelComplete; }

    void OnLevelInitialize(const LevelData* levelData, bool firstSet);
    // The level's items are gone: empty at once, before the next level's town view.
    void OnLevelUnloaded(const LevelData* levelData);
    void OnItemRemoved(int id);
    void OnItemPlaced(int id);
    void OnItemReturnedToStorage(int id, ItemMovement* item);

    // Empties the bar at once.
    void BeginNewLevel();
    // Glides the bar from the value shown now to the last target plus `incProgress`.
    void IncrementProgress(float incProgress);
    void LevelComplete() noexcept { _isLevelComplete = true; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Takes `id` off the count and steps back, if it was counted.
    void Uncount(int id);

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::GameObject> _endFillPoint;
    float _targetProgress{0.0f};
    int _itemsCount{0};
    float _oneItemValue{0.0f};
    engine::Tween _valueTweener;
    bool _isLevelComplete{false};
    std::vector<int> _placedItems;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
