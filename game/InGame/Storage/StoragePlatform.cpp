#include "game/InGame/Storage/StoragePlatform.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/render/Renderer.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/Player/ComfortSettings.h"

namespace game {

void StoragePlatform::SetStorage(engine::Transform& storage) {
    _storage = &storage.gameObject();
}

void StoragePlatform::SetBorderColorMeshRenderer(engine::Renderer& border) {
    _borderColorMeshRenderer = &border;
}

void StoragePlatform::MovePlaces(engine::Vector3 onShow, engine::Vector3 onHide) {
    if (onShow == _positionOnShow && onHide == _positionOnHide) return;
    _positionOnShow = onShow;
    _positionOnHide = onHide;
    if (!_storage) return;
    // Completing a slide-out hides the border, as its end would have.
    _moveTween.Kill(true);
    _storage->transform().SetPosition(_shown ? _positionOnShow : _positionOnHide);
    // The items ride along; one still gliding home would land where its slot was.
    if (_currentLevelData == nullptr) return;
    for (engine::Transform* child : _storage->transform().Children()) {
        if (auto* item = child->gameObject().GetComponent<ItemMovement>()) {
            item->UpdateTargetOutsideRoom(SlotPosition(item->Id()));
        }
    }
}

engine::Transform* StoragePlatform::Storage() const noexcept {
    return _storage ? &_storage->transform() : nullptr;
}

void StoragePlatform::Awake() {
    if (_storage) _storage->transform().SetPosition(_positionOnHide);
}

void StoragePlatform::OnEnable() {
    engine::EventBus& events = App().Events();
    _subscriptions.Add(events, LevelEvents::OnLevelLoaded, this, &StoragePlatform::OnLevelLoaded);
    _subscriptions.Add(events, LevelEvents::OnLevelUnloaded, this,
                       &StoragePlatform::OnLevelUnloaded);
    _subscriptions.Add(events, LevelEvents::OnLevelCompleted, this,
                       &StoragePlatform::OnLevelCompleted);
    _subscriptions.Add(events, LevelEvents::OnLevelRestart, this,
                       &StoragePlatform::OnLevelCompleted);
    _subscriptions.Add(events, ItemEvents::ItemReturnedToStorage, this,
                       &StoragePlatform::OnItemReturnedToStorage);
}

void StoragePlatform::OnDisable() {
    _subscriptions.Clear();
}

void StoragePlatform::OnLevelLoaded(const LevelData* levelData, bool /*firstSet*/) {
    _currentLevelData = levelData;
    SetBorderActive(true);
    if (levelData == nullptr || !levelData->DataSetOne() || !_storage) return;
    engine::Transform* storage = &_storage->transform();
    const int count = static_cast<int>(levelData->DataSetOne()->Items().size());
    // The items are laid out on the platform where it stands now, hidden, and ride in with it.
    for (int i = 0; i < count; ++i) {
        App().Events().Execute(ItemEvents::ItemAppearsOnStorageEvent, i, SlotPosition(i), storage);
    }
    _shown = true;
    MoveStorage(_positionOnShow, kShowDuration);
}

void StoragePlatform::OnItemReturnedToStorage(int id, ItemMovement* item) {
    if (item == nullptr || _currentLevelData == nullptr || !_storage) return;
    // The platform stands outside the room: held to the room's walls and floor, the item would
    // land off its slot, or float above it where the room's floor is raised.
    item->UpdateTargetOutsideRoom(SlotPosition(id));
    item->transform().SetParent(&_storage->transform(), true);
    item->ShowOnStorage();
    item->OnReturnedToStorage();
}

void StoragePlatform::OnLevelCompleted() {
    _shown = false;
    MoveStorage(_positionOnHide, kHideDuration);
    _moveTween.OnComplete([this] { SetBorderActive(false); });
}

void StoragePlatform::OnLevelUnloaded(const LevelData* /*levelData*/) {
    _currentLevelData = nullptr;
}

engine::Vector3 StoragePlatform::SlotPosition(int id) const {
    const auto& slots = _currentLevelData->DataSetOne()->LocalPositionsOnStorage();
    if (id < 0 || static_cast<std::size_t>(id) >= slots.size()) {
        engine::Log::Error("[Storage] no storage slot for item " + std::to_string(id));
        return _storage->transform().Position();
    }
    return _storage->transform().TransformPoint(slots[static_cast<std::size_t>(id)]);
}

void StoragePlatform::SetBorderActive(bool active) {
    if (_borderColorMeshRenderer) _borderColorMeshRenderer->gameObject().SetActive(active);
}

void StoragePlatform::MoveStorage(engine::Vector3 to, float duration) {
    if (!_storage) return;
    // WARNING: a slide still running would fight the new one, and a finishing slide-out would
    // hide the border of the level that has just come in.
    _moveTween.Kill();
    // With reduced motion the platform is there in the next frame, without sliding.
    _moveTween = engine::TweenPosition(_storage->transform(), to,
                                       ComfortSettings::Current().MotionSeconds(duration));
}

}  // namespace game
