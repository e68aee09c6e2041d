/*
 * Turns item events into movement of a slider. The loaded level's first data set gives the share
 * of one item, and _placedItems holds the ids already counted, so repeated events for an id change
 * nothing. Placing and taking back both end in IncrementProgress, which moves _targetProgress at
 * once and lets one tween bring the slider after it. Loading and unloading a level both empty the
 * ids and the bar.
 */
#include "game/UI/InGame/LevelProgressBar.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/ui/Slider.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Levels/LevelData.h"

namespace game {

engine::Transform* LevelProgressBar::EndFillPoint() const noexcept {
    return _endFillPoint ? &_endFillPoint->transform() : nullptr;
}

void LevelProgressBar::SetEndFillPoint(engine::Transform* point) {
    _endFillPoint = point != nullptr ? &point->gameObject() : nullptr;
}

void LevelProgressBar::Awake() {
    _slider = gameObject().GetComponent<engine::Slider>();
}

void LevelProgressBar::OnEnable() {
    engine::EventBus& events = App().Events();
    _subscriptions.Add(events, LevelEvents::OnLevelLoaded, this,
                       &LevelProgressBar::OnLevelInitialize);
    _subscriptions.Add(events, ItemEvents::ItemRemovedFromLevel, this,
                       &LevelProgressBar::OnItemRemoved);
    _subscriptions.Add(events, ItemEvents::ItemPlacedEvent, this, &LevelProgressBar::OnItemPlaced);
    _subscriptions.Add(events, ItemEvents::ItemReturnedToStorage, this,
                       &LevelProgressBar::OnItemReturnedToStorage);
    _subscriptions.Add(events, LevelEvents::OnLevelUnloaded, this,
                       &LevelProgressBar::OnLevelUnloaded);
}

void LevelProgressBar::OnDisable() {
    _subscriptions.Clear();
    // The slider stops part-way but _targetProgress keeps its value, so the next change still
    // counts from where this glide was heading.
    _valueTweener.Kill();
}

void LevelProgressBar::Update() {
    // Reads the value shown, not the target, so the flag waits for the glide to arrive. It then
    // holds even if an item goes back, until BeginNewLevel.
    if (_slider && _slider->Value() >= 1.0f && !_isLevelComplete) _isLevelComplete = true;
}

void LevelProgressBar::OnLevelInitialize(const LevelData* levelData, bool /*firstSet*/) {
    _placedItems.clear();
    _itemsCount = levelData != nullptr && levelData->DataSetOne()
                      ? static_cast<int>(levelData->DataSetOne()->Items().size())
                      : 0;
    // With 8 items each share is 0.125.
    _oneItemValue = 1.0f / static_cast<float>(_itemsCount);
    BeginNewLevel();
}

void LevelProgressBar::OnLevelUnloaded(const LevelData* /*levelData*/) {
    // The next level's town and design views come before its items: they must not show this
    // level's fill.
    _placedItems.clear();
    BeginNewLevel();
}

void LevelProgressBar::OnItemPlaced(int id) {
    // With shares of 0.25, placed events for ids 3, 3 and 5 bring the target to 0.5, not 0.75.
    if (std::find(_placedItems.begin(), _placedItems.end(), id) != _placedItems.end()) return;
    _placedItems.push_back(id);
    IncrementProgress(_oneItemValue);
}

void LevelProgressBar::OnItemReturnedToStorage(int id, ItemMovement* /*item*/) {
    Uncount(id);
}

void LevelProgressBar::OnItemRemoved(int id) {
    Uncount(id);
}

void LevelProgressBar::Uncount(int id) {
    const auto counted = std::find(_placedItems.begin(), _placedItems.end(), id);
    // When an item is reported both returned and removed, only the first report finds its id and
    // takes a share off.
    if (counted == _placedItems.end()) return;
    _placedItems.erase(counted);
    IncrementProgress(-_oneItemValue);
}

// Leaves _placedItems alone, so both callers here empty it first; an id left in it would add no
// share in the next level.
void LevelProgressBar::BeginNewLevel() {
    // A fill still gliding would carry on from the old value.
    _valueTweener.Kill();
    _targetProgress = 0.0f;
    if (_slider) _slider->SetValue(0.0f);
    _isLevelComplete = false;
}

void LevelProgressBar::IncrementProgress(float incProgress) {
    if (!_slider) return;
    // The step adds to where the last change was heading, not to the value shown part-way
    // through it: two quick placements must still fill two shares. The glide itself starts
    // from the value shown.
    const float end = _targetProgress + incProgress;
    _targetProgress = end;
    // An active tween gets the new end; a second one beside it would write to the same slider.
    if (_valueTweener.IsActive()) {
        _valueTweener.ChangeEndValue(end, true);
        return;
    }
    engine::Slider* slider = _slider.Get();
    _valueTweener =
        engine::TweenFloat([slider] { return slider->Value(); },
                           [slider](float value) { slider->SetValue(value); }, end, kFillDuration)
            .SetEase(engine::Ease::Flash)
            .SetAutoKill(false)
            .SetTarget(slider);
}

}  // namespace game
