#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/InGame/Grid/GridSide.h"

namespace game {

// A single-cell square view with a box collider on the same object. The grid does not make
// these; an item's floor check (ItemsGridCheckHandler) looks them up under the item.
//
// Its template hands over the renderer (on a child object) and the two materials with SetView
// before the object is created; on creation it fetches its box collider and records the
// authored renderer scale and collider size (authored for a cell size of 1).
class GridCell final : public engine::Component {
public:
    void SetView(engine::Renderer* renderer, std::shared_ptr<engine::Material> enabledMaterial,
                 std::shared_ptr<engine::Material> hoveredMaterial);

    // Places the cell and sizes it for `roomCellSize`; column = i, row = j, enabled, not filled.
    void Init(int i, int j, engine::Vector3 position, engine::Quaternion rotation,
              float roomCellSize, game::GridSide gridSide);

    [[nodiscard]] game::GridSide GridSide() const noexcept { return _gridSide; }
    [[nodiscard]] int Column() const noexcept { return _column; }
    [[nodiscard]] int Row() const noexcept { return _row; }

    // Turns the renderer on and fades the colour in over 0.1 s; nothing when already enabled.
    void Show();
    // Fades the colour out over 0.1 s, then turns the renderer off (at once with force);
    // nothing when not enabled.
    void Hide(bool force);
    void SetHovered(bool hovered) noexcept { _hovered = hovered; }

protected:
    void Awake() override;
    // Keeps the renderer off while disabled or filled, and picks the hovered or enabled look.
    void Update() override;

private:
    game::GridSide _gridSide{game::GridSide::Floor};
    int _column{0};
    int _row{0};
    engine::Ref<engine::Renderer> _renderer;
    std::shared_ptr<engine::Material> _enabledMaterial;
    std::shared_ptr<engine::Material> _hoveredMaterial;
    engine::Color _materialColor{};
    bool _enabled{false};
    bool _filled{false};
    bool _hovered{false};
    engine::Tween _currentColorTweener;
    engine::Vector3 _initialRendererLocalScale{1.0f};
    engine::Ref<engine::BoxCollider> _boxCollider;
    engine::Vector3 _initialColliderSize{1.0f};
};

}  // namespace game
