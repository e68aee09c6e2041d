#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/InGame/Items/CanPlaceOptions.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

class GridManager;
class ItemMovement;
class ItemsMovementManager;
class StoragePlatform;
class TapHintStage;
class TutorialFourthStage;
class TutorialThirdStage;

// Keeps the hints on what they show, whatever the window and the framing. The design hint rings
// a design the player may take, the room hint the room's middle. For the drag hints, the hand
// starts on the next item waiting on the storage platform; for the first item it ends on a floor
// cell where that item can stand, for the next one on the other wall's floor zone where it turns,
// with the rotation symbol beside it; the hand touches them with its grip. Each frame a hint runs,
// those world points are seen through the current camera and become the hint's anchored positions.
// Without a room, a platform and an item there is nothing to point at and the hints keep the
// positions they were built with.
class TutorialHintAnchors final : public engine::Component {
public:
    // Scene settings. The symbol's place is the hand's end and this offset.
    void SetStages(TutorialThirdStage* third, TutorialFourthStage* fourth);
    // A tapping hint: its highlight goes round what to tap, its finger this far from the
    // highlight's middle.
    struct TapHint {
        engine::Ref<TapHintStage> stage;
        engine::Ref<engine::RectTransform> ring;
        engine::Ref<engine::RectTransform> finger;
        engine::Vector2 fingerOffset{0.0f};
        float ringSize{0.0f};  // the ring's width and height, where the screen leaves room
    };
    // The most the tap hints' pictures grow as they pulse.
    static constexpr float kPulseScale = 1.1f;
    // The design hint rings a design the player may pick, the room hint the room's middle.
    void SetTapHints(TapHint design, TapHint room);
    void SetRotationOffset(engine::Vector2 offset) noexcept { _rotationOffset = offset; }
    // Where on the hand, from its middle, the hand touches what it points at.
    void SetHandGrip(engine::Vector2 grip) noexcept { _handGrip = grip; }

    // The anchor cube the item can be put down on, in the half of the floor (or on the wall) it
    // faces, nearest the middle of that half; none when no cube takes it.
    [[nodiscard]] static std::optional<engine::Vector3Int> PlaceFor(const GridManager& grid,
                                                                    const ItemMovement& item);
    // The middle of the part of the room's floor in the zone where the item turns.
    [[nodiscard]] static engine::Vector3 TurnPoint(const GridManager& grid,
                                                   const ItemMovement& item);

protected:
    void Update() override;

private:
    // Puts the design hint round a design shown that is free and not chosen yet.
    void FollowDesignList();
    // Puts the room hint on the middle of the room as the camera shows it.
    void FollowRoom(const engine::Camera& camera);
    static void PlaceTapHint(const TapHint& hint, engine::Vector2 screen);
    // The items and the platform of the level now loaded; false when there is none.
    [[nodiscard]] bool FindLevel();
    [[nodiscard]] ItemMovement* NextOnStorage() const;
    [[nodiscard]] engine::Vector3 StoragePoint(const ItemMovement& item) const;
    // Where a hint's stroke ends, for which item, on which of its surfaces.
    struct Target {
        int item{-1};
        engine::Vector3 point{0.0f};
        CanPlaceOptions surface{CanPlaceOptions::None};
    };
    // The screen point whose touch reaches the target.
    [[nodiscard]] engine::Vector2 TouchPointFor(const engine::Camera& camera,
                                                const Target& target) const;
    // The anchored position that puts the picture's pivot on the screen point.
    [[nodiscard]] static std::optional<engine::Vector2> Anchored(
        const engine::RectTransform& picture, engine::Vector2 screen);

    TapHint _design;
    TapHint _room;
    engine::Ref<TutorialThirdStage> _third;
    engine::Ref<TutorialFourthStage> _fourth;
    engine::Vector2 _rotationOffset{0.0f};
    engine::Vector2 _handGrip{0.0f};
    engine::Ref<GridManager> _grid;
    engine::Ref<StoragePlatform> _storage;
    engine::Ref<ItemsMovementManager> _movement;
    std::optional<Target> _place;  // the dragging hint's
    std::optional<Target> _turn;   // the turning hint's
};

}  // namespace game
