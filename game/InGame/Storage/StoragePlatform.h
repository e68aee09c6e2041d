#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class ItemMovement;
class LevelData;

// The platform beside the room on which the level's items wait. It slides in when a level is
// loaded, lays out one item per slot (items are children of the platform body, at their slots in
// its local space), takes items back to their own slots when they are dropped off the room, and
// slides out when the level ends. Its border is shown while a level is.
//
// The scene sets the body and the border before the component is created (build it in a
// template): creation puts the body at its hidden position at once.
class StoragePlatform final : public engine::Component {
public:
    static constexpr float kShowDuration = 1.0f;
    static constexpr float kHideDuration = 0.3f;
    // The body's square top, centred on its origin, where the slots lie.
    static constexpr float kPlatformSize = 2.6f;

    // Scene settings.
    void SetStorage(engine::Transform& storage);
    void SetBorderColorMeshRenderer(engine::Renderer& border);
    void SetPositionOnHide(engine::Vector3 position) noexcept { _positionOnHide = position; }
    void SetPositionOnShow(engine::Vector3 position) noexcept { _positionOnShow = position; }
    // Moves both places, and the body with them at once: a slide under way ends at its new end.
    void MovePlaces(engine::Vector3 onShow, engine::Vector3 onHide);

    [[nodiscard]] engine::Transform* Storage() const noexcept;
    [[nodiscard]] engine::Vector3 PositionOnHide() const noexcept { return _positionOnHide; }
    [[nodiscard]] engine::Vector3 PositionOnShow() const noexcept { return _positionOnShow; }
    // The level whose items are on the platform; null between levels. Valid while that level is
    // loaded.
    [[nodiscard]] const LevelData* CurrentLevelData() const noexcept { return _currentLevelData; }

    void OnLevelLoaded(const LevelData* levelData, bool firstSet);
    void OnLevelUnloaded(const LevelData* levelData);
    // Also the handler of "OnLevelRestart".
    void OnLevelCompleted();
    void OnItemReturnedToStorage(int id, ItemMovement* item);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Where slot `id` of the current level is in world space now.
    [[nodiscard]] engine::Vector3 SlotPosition(int id) const;
    void SetBorderActive(bool active);
    void MoveStorage(engine::Vector3 to, float duration);

    engine::Vector3 _positionOnHide{-6.0f, 0.0f, 6.0f};
    engine::Vector3 _positionOnShow{-2.5f, 0.0f, 2.5f};
    engine::Ref<engine::GameObject> _storage;
    engine::Ref<engine::Renderer> _borderColorMeshRenderer;
    const LevelData* _currentLevelData{nullptr};
    bool _shown{false};  // shown or sliding in
    engine::Tween _moveTween;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
