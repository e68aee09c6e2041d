/*
 * Carries out the movement, turning and feedback of one furniture item. Initialze has to run
 * first, since footprint, surface and world size all come from the item data it settles. Position
 * and scale run on separate tweens, so an item can glide and pop at the same time, and each new
 * scale effect kills the previous one. The renderers gathered in Awake are switched between layers
 * to show whether the item is held or fits where it is.
 */
#include "game/InGame/Items/ItemMovement.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/render/Renderer.h"
#include "game/Base/LayerMaskExtensions.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/ItemPose.h"
#include "game/Player/ComfortSettings.h"
#include "game/Sounds/SoundManager.h"
#include "game/Sounds/SoundNames.h"
#include "game/Sounds/VibrationManager.h"

namespace game {
namespace {
constexpr float kMoveDuration = 0.3f;
constexpr float kFlipDuration = 0.3f;
// Targets closer than this to the last one are the same spot; the finger jitters every frame.
constexpr float kSameTargetDistance = 0.001f;
constexpr float kFirstTimeStartScale = 0.2f;
constexpr float kFirstTimeDuration = 0.15f;
constexpr int kPlaceVibrationMilliseconds = 50;
constexpr int kPlaceVibrationAmplitude = 30;
// A return is news too, but a lesser one than a placement.
constexpr int kReturnVibrationMilliseconds = 25;
constexpr int kReturnVibrationAmplitude = 20;
// Put down, an item squashes onto its cell and springs back, so the placement is felt.
constexpr engine::Vector3 kSettleSquash{1.1f, 0.82f, 1.1f};
constexpr float kSettleSquashDuration = 0.07f;
constexpr float kSettleSpringDuration = 0.28f;

engine::Vector3 Uniform(float scale) {
    return engine::Vector3(scale);
}
}  // namespace

// Needs item data to be set; the pointer is not checked here.
const std::vector<engine::Vector3Int>& ItemMovement::Holes() const {
    return _flipped ? _itemData->FlippedHoles() : _itemData->Holes();
}

void ItemMovement::Awake() {
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>()) {
        _renderers.emplace_back(renderer);
    }
}

// Stops the glide alone; a running scale tween is left to finish.
void ItemMovement::OnDisable() {
    _currentTweener.Kill();
}

// The scale tweens' completion callbacks capture `this`, so no tween may outlive the component.
void ItemMovement::OnDestroy() {
    App().Tweens().KillAllOn(&gameObject());
}

void ItemMovement::Initialze(int id, engine::Vector3 position, float cellSize,
                             std::shared_ptr<const game::ItemData> itemData) {
    if (!_itemData) _itemData = std::move(itemData);
    // Without data the item keeps its default id, size and position, and only the log tells of it.
    if (!_itemData) {
        engine::Log::Error("[Items] item " + std::to_string(id) + " has no item data");
        return;
    }
    _cellSize = cellSize;
    _placed = false;
    _currentGridSize = _itemData->GridSize();
    _id = id;
    _currentCanPlace = _itemData->CanPlaceOptions();
    transform().SetPosition(position);
    InitializeSize(_cellSize);
}

void ItemMovement::InitializeSize(float cellSize) {
    // A footprint of (2, 1, 3) with cells of 0.5 gives (1.0, 0.5, 1.5) in world units.
    _size = engine::Vector3(_currentGridSize) * cellSize;
}

void ItemMovement::FlipItem() {
    _flipped = !_flipped;
    // A footprint of (2, 1, 3) becomes (3, 1, 2); a second flip restores it.
    _currentGridSize = {_currentGridSize.z, _currentGridSize.y, _currentGridSize.x};
    // The whole value is replaced: a floor-and-wall item becomes a plain wall item.
    _currentCanPlace = ItemPose::TurnedOptions(_currentCanPlace);
    float yaw = 0.0f;
    // The yaw is absolute, not added to the current one, so flipping back always ends at 0 even if
    // the first turn was still running.
    if (_flipped) yaw = _itemData->RotateDirectionForward() ? -90.0f : 90.0f;
    engine::TweenRotation(transform(), {0.0f, yaw, 0.0f},
                          ComfortSettings::Current().MotionSeconds(kFlipDuration));
    // The world size follows the swapped footprint; UpdateTarget clamps with half of it.
    InitializeSize(_cellSize);
}

void ItemMovement::UpdateTarget(engine::Vector3 target) {
    // A wall item is held within its wall, so it never sticks out over the top edge.
    const bool onWall = !HasFlag(CurrentCanPlaceOptions(), CanPlaceOptions::Floor);
    UpdateTargetOutsideRoom(GridManager::Kept(_grid).ClampWithinLevelBounds(
        engine::Vector3(0.0f), target, _size * 0.5f, onWall));
}

void ItemMovement::UpdateTargetOutsideRoom(engine::Vector3 target) {
    // Compared with the last target rather than the item's position, so repeating a target during
    // a glide does not restart it.
    if (glm::distance(target, _targetPosition) <= kSameTargetDistance) return;
    _targetPosition = target;
    // With reduced motion the item stands at its target at once, without gliding.
    if (ComfortSettings::Current().reduceMotion) {
        // A glide begun before reduced motion was switched on would otherwise go on moving the
        // item away from the target.
        _currentTweener.Kill();
        transform().SetPosition(_targetPosition);
        return;
    }
    // NOTE: a killed tween (the component was disabled) counts as none, so the item can move
    // again once it is enabled.
    if (_currentTweener.IsActive()) {
        _currentTweener.ChangeEndValue(_targetPosition, true);
    } else {
        // Without auto-kill the finished tween stays active, so the next target can reuse it
        // through ChangeEndValue.
        _currentTweener =
            engine::TweenPosition(transform(), _targetPosition, kMoveDuration).SetAutoKill(false);
    }
}

// Shrinks to 0.9, swells to 1.1 and ends at 1.0, 0.2 s in all. Each stage stores its tween in
// _scaleTween, so a Kill stops whichever stage is running and the later ones never start.
void ItemMovement::StartPop() {
    _scaleTween.Kill();
    if (ComfortSettings::Current().reduceMotion) {
        // The scale is still set, because an item picked up from the storage platform arrives at
        // kStorageScale.
        transform().SetLocalScale(Uniform(1.0f));
        return;
    }
    _scaleTween = engine::TweenScale(transform(), Uniform(0.9f), 0.05f)
                      .SetEase(engine::Ease::InBack)
                      .OnComplete([this] {
                          _scaleTween = engine::TweenScale(transform(), Uniform(1.1f), 0.1f)
                                            .SetEase(engine::Ease::InBack)
                                            .OnComplete([this] {
                                                _scaleTween = engine::TweenScale(
                                                    transform(), Uniform(1.0f), 0.05f);
                                            });
                      });
}

// Squashes for 0.07 s, then springs back for 0.28 s; OutBack overshoots full size slightly before
// it settles.
void ItemMovement::StartSettle() {
    _scaleTween.Kill();
    if (ComfortSettings::Current().reduceMotion) {
        transform().SetLocalScale(Uniform(1.0f));
        return;
    }
    _scaleTween = engine::TweenScale(transform(), kSettleSquash, kSettleSquashDuration)
                      .SetEase(engine::Ease::OutQuad)
                      .OnComplete([this] {
                          _scaleTween =
                              engine::TweenScale(transform(), Uniform(1.0f), kSettleSpringDuration)
                                  .SetEase(engine::Ease::OutBack);
                      });
}

void ItemMovement::ShowFirstTime() {
    _scaleTween.Kill();
    if (ComfortSettings::Current().reduceMotion) {
        transform().SetLocalScale(Uniform(1.0f));
    } else {
        transform().SetLocalScale(Uniform(kFirstTimeStartScale));
        _scaleTween = engine::TweenScale(transform(), Uniform(1.0f), kFirstTimeDuration)
                          .SetEase(engine::Ease::InBounce);
    }
    // Drawn as a selected item until UpdateLayers or Place moves it to the items layer.
    SetRenderersLayer(LayersManager::Kept(_layers).SelectedItemsLayer());
}

void ItemMovement::SelectForMoving() {
    // Detached before the pop, so that the pop's final local scale of 1.0 is full size in the
    // world and not a share of a parent's scale.
    transform().SetParent(nullptr, true);
    StartPop();
    SoundManager::Play(SoundNames::OnItemTapName, 1.0f);
}

// Glides the item to its cell and marks it placed. The caller fills the grid cells itself and must
// have turned the item already, because the orientation is recorded here.
void ItemMovement::Place(engine::Vector3 itemPosition, engine::Vector3Int cubeIndexes,
                         bool oldPlace) {
    UpdateTarget(itemPosition);
    _placed = true;
    // Going back to the old place keeps the recorded cube and orientation, which
    // ItemsMovementManager::PutBack relies on.
    if (!oldPlace) {
        _placedFlipped = _flipped;
        _placedGridCubeIndexes = cubeIndexes;
    }
    StartSettle();
    SetRenderersLayer(LayersManager::Kept(_layers).ItemsLayer());
    VibrationManager::Vibrate(kPlaceVibrationMilliseconds, kPlaceVibrationAmplitude, false);
    SoundManager::Play(SoundNames::OnItemPlaceName, 1.0f);
}

void ItemMovement::OnReturnedToStorage() {
    VibrationManager::Vibrate(kReturnVibrationMilliseconds, kReturnVibrationAmplitude, false);
    SoundManager::Play(SoundNames::OnItemReturnName, 1.0f);
}

void ItemMovement::UpdateLayers(bool availableForPlacement) {
    const LayersManager& layers = LayersManager::Kept(_layers);
    SetRenderersLayer(availableForPlacement ? layers.ItemsLayer() : layers.SelectedItemsLayer());
}

void ItemMovement::ShowOnStorage() {
    // A pop or settle still running would scale the item back up to full size.
    _scaleTween.Kill();
    transform().SetLocalScale(Uniform(kStorageScale));
}

void ItemMovement::SetRenderersLayer(engine::LayerMask mask) {
    const int layer = LayerMaskExtensions::LayerMaskToLayer(mask);
    for (const engine::Ref<engine::Renderer>& renderer : _renderers) {
        // References that no longer resolve to a renderer are skipped.
        if (renderer) renderer->gameObject().SetLayer(layer);
    }
}

}  // namespace game
