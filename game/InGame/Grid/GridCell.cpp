/*
 * Calls such as Init, Show and Hide mostly record state, and Update carries it over to the
 * renderer each frame. The fade tweens write only _materialColor; Update copies that colour to
 * whichever material is in use. SetView has to come before Awake, because Awake reads the
 * renderer's authored scale, and Init relies on the sizes recorded there.
 */
#include "game/InGame/Grid/GridCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/tween/Ease.h"

namespace game {

namespace {

constexpr float kFadeTime = 0.1f;
// The two colours differ only in alpha, so a fade changes opacity without tinting the cell.
constexpr engine::Color kShown{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

void GridCell::SetView(engine::Renderer* renderer,
                       std::shared_ptr<engine::Material> enabledMaterial,
                       std::shared_ptr<engine::Material> hoveredMaterial) {
    _renderer = renderer;
    // Own instances: the cell's colour fades on them.
    if (enabledMaterial) _enabledMaterial = std::make_shared<engine::Material>(*enabledMaterial);
    if (hoveredMaterial) _hoveredMaterial = std::make_shared<engine::Material>(*hoveredMaterial);
}

void GridCell::Awake() {
    _boxCollider = gameObject().GetComponent<engine::BoxCollider>();
    // Recorded before Init scales anything, so Init multiplies the authored size each time:
    // calling it twice with a cell size of 1.5 still gives 1.5 times, not 2.25.
    if (_renderer) _initialRendererLocalScale = _renderer->transform().LocalScale();
    if (_boxCollider) _initialColliderSize = _boxCollider->Size();
}

void GridCell::Init(int i, int j, engine::Vector3 position, engine::Quaternion rotation,
                    float roomCellSize, game::GridSide gridSide) {
    _gridSide = gridSide;
    _column = i;
    _row = j;
    _enabled = true;
    _filled = false;
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    if (_renderer) _renderer->transform().SetLocalScale(_initialRendererLocalScale * roomCellSize);
    if (_boxCollider) _boxCollider->SetSize(_initialColliderSize * roomCellSize);
    _materialColor = kShown;
}

void GridCell::Show() {
    if (_enabled) return;
    if (_renderer) _renderer->gameObject().SetActive(true);
    _enabled = true;
    // The colour is kept here and applied by Update, which swaps the renderer's material
    // between the enabled and the hovered look.
    _currentColorTweener =
        engine::TweenColor([this] { return _materialColor; },
                           [this](engine::Color color) { _materialColor = color; }, kShown,
                           kFadeTime)
            .SetEase(engine::Ease::Flash)
            .SetTarget(this);
}

void GridCell::Hide(bool force) {
    if (!_enabled) return;
    _enabled = false;
    // A fade-in left running would go on writing _materialColor and work against the hiding.
    _currentColorTweener.Kill();
    if (force) {
        _materialColor = kHidden;
        if (_renderer) _renderer->gameObject().SetActive(false);
        return;
    }
    // The completion step captures this reference instead of the cell, and tests it before use.
    engine::Ref<engine::Renderer> renderer = _renderer;
    _currentColorTweener =
        engine::TweenColor([this] { return _materialColor; },
                           [this](engine::Color color) { _materialColor = color; }, kHidden,
                           kFadeTime)
            .SetEase(engine::Ease::Flash)
            .SetTarget(this)
            .OnComplete([renderer] {
                if (renderer) renderer->gameObject().SetActive(false);
            });
}

void GridCell::Update() {
    if (!_renderer) return;
    if (!_enabled || _filled) {
        _renderer->gameObject().SetActive(false);
        return;
    }
    // Both looks take the same _materialColor, so a hover change in the middle of a fade swaps the
    // material without a jump in opacity.
    const std::shared_ptr<engine::Material>& look = _hovered ? _hoveredMaterial : _enabledMaterial;
    if (!look) return;
    // The material is assigned only when the look changes, but the colour is written every frame
    // because a tween may be moving it.
    if (_renderer->SharedMaterial() != look) _renderer->SetSharedMaterial(look);
    look->SetColor(_materialColor);
}

}  // namespace game
