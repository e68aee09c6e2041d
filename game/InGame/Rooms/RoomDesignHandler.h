#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/InGame/Rooms/IRoomPrepareHandler.h"
#include "game/InGame/Rooms/RoomDesign.h"
#include "game/Looks/MaterialLibrary.h"

namespace game {

// The root component of every room template; its position is the room's back corner. It puts a
// design's materials on the room's floor and walls, drives their paint progress "_Dissolve" (0:
// none of the design's paint shows, 1: all of it) and squashes the room at each coat.
//
// The walls renderer's material slots are told apart by their materials' names when the
// component wakes: "02…" is the right wall, "03…" the left wall, "04…" the skirting, "05…" the
// window. The design's materials stay shared; the renderers' lists are the room's own.
class RoomDesignHandler : public engine::Component, public IRoomPrepareHandler {
public:
    // The property id of "_Dissolve".
    static const int Dissolve;
    // A copy of a design material with all its paint showing (null for null), for surfaces
    // shown finished rather than painted in front of the player.
    [[nodiscard]] static std::shared_ptr<engine::Material> FullyPainted(
        const std::shared_ptr<engine::Material>& material);

    // Either renderer may be null; the handler then works with the other. `materials` turns
    // designs' material ids into materials.
    RoomDesignHandler(engine::Renderer* floorRenderer, engine::Renderer* wallsRenderer,
                      std::shared_ptr<MaterialLibrary> materials);

    void Reset(bool force) override;
    // Only records the design; callers then Reset.
    void SetDesign(const RoomDesign* roomDesign, bool force);
    // Tweens the paint progress to `wallsDissolveValue` in 0.1 s, then calls `onComplete`;
    // with `withDrag` the room squashes at the same time.
    void UpdateMaterials(float wallsDissolveValue, std::function<void()> onComplete, bool withDrag);
    // Writes a paint progress to the floor and the two walls at once.
    void UpdateDissolveMaterials(float dissolveValue);
    // Puts the current design's materials on with the current paint progress.
    void UpdateLerpingMaterianls();
    // The walls' half of UpdateLerpingMaterianls; without a design the materials stay.
    void SetWallMaterials(const RoomDesign* roomDesign);
    // Shrinks the room to 0.95 in 0.05 s, calls `onComplete` at the bottom and grows it back
    // in 0.1 s.
    void DoScaleDrag(std::function<void()> onComplete);

    // The design the room shows; may be null. Written directly by the phases.
    [[nodiscard]] const RoomDesign* CurrentRoomDesign() const noexcept {
        return _currentRoomDesign;
    }
    void SetCurrentRoomDesign(const RoomDesign* roomDesign) noexcept {
        _currentRoomDesign = roomDesign;
    }
    [[nodiscard]] float DissolveValue() const noexcept { return _dissolveValue; }
    [[nodiscard]] engine::Renderer* FloorRenderer() const { return _floorRenderer.Get(); }
    [[nodiscard]] engine::Renderer* WallsRenderer() const { return _wallsRenderer.Get(); }
    // Slots of the walls renderer, −1 where it has none.
    [[nodiscard]] int RightWallIndex() const noexcept { return _rightWallIndex; }
    [[nodiscard]] int LeftWallIndex() const noexcept { return _leftWallIndex; }
    [[nodiscard]] int SkirtingIndex() const noexcept { return _skirtingIndex; }
    [[nodiscard]] int WindowIndex() const noexcept { return _windowIndex; }

protected:
    void Awake() override;

private:
    // The shared material of a design's id; null keeps the slot's own.
    [[nodiscard]] std::shared_ptr<engine::Material> DesignMaterial(
        const engine::MaterialId& id) const;

    engine::Ref<engine::Renderer> _floorRenderer;
    engine::Ref<engine::Renderer> _wallsRenderer;
    std::shared_ptr<MaterialLibrary> _materials;
    engine::Tween _tween;
    int _rightWallIndex{-1};
    int _leftWallIndex{-1};
    int _skirtingIndex{-1};
    int _windowIndex{-1};
    float _dissolveValue{0.0f};
    const RoomDesign* _currentRoomDesign{nullptr};
};

}  // namespace game
