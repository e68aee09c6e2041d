/*
 * Dresses a room in its current design and animates the paint coming on. Waking records which wall
 * slot is which; after that a design is stored first and put on by a reset, which starts the paint
 * progress again at 0. Each coat then tweens the stored progress and writes it to the floor and
 * both walls as it moves. Swapping materials writes the stored progress again, so the new ones
 * show the same amount of paint. Skirting and window change material but take no progress.
 */
#include "game/InGame/Rooms/RoomDesignHandler.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/render/Shader.h"
#include "game/Player/ComfortSettings.h"

namespace game {
namespace {

// Used as it stands, while the two squash times below go through the comfort settings first.
constexpr float kPaintSeconds = 0.1f;
constexpr float kSquashScale = 0.95f;
constexpr float kSquashSeconds = 0.05f;
constexpr float kReboundSeconds = 0.1f;

void SetDissolve(const std::shared_ptr<engine::Material>& material, float value) {
    if (material) material->SetFloat(RoomDesignHandler::Dissolve, value);
}

}  // namespace

const int RoomDesignHandler::Dissolve = engine::Shader::PropertyToID("_Dissolve");

// Works on a copy because the design's material is shared: writing 1 to the original would reach
// everything else that uses it.
std::shared_ptr<engine::Material> RoomDesignHandler::FullyPainted(
    const std::shared_ptr<engine::Material>& material) {
    if (!material) return nullptr;
    auto painted = std::make_shared<engine::Material>(*material);
    painted->SetFloat(Dissolve, 1.0f);
    return painted;
}

RoomDesignHandler::RoomDesignHandler(engine::Renderer* floorRenderer,
                                     engine::Renderer* wallsRenderer,
                                     std::shared_ptr<MaterialLibrary> materials)
    : _floorRenderer(floorRenderer),
      _wallsRenderer(wallsRenderer),
      _materials(std::move(materials)) {}

// Slots are found once, by name, and kept as numbers, so they still hold after a design's
// materials replace the named ones. With the names "02_RightWall", "03_LeftWall", "04_Skirting",
// "05_Window" the right wall is 0, the left 1, the skirting 2 and the window 3. A part that isn't
// found stays at -1, which the later range checks skip.
void RoomDesignHandler::Awake() {
    _rightWallIndex = -1;
    _leftWallIndex = -1;
    _skirtingIndex = -1;
    _windowIndex = -1;
    _dissolveValue = 0.0f;
    if (!_wallsRenderer) return;
    const std::vector<std::shared_ptr<engine::Material>>& materials =
        _wallsRenderer->SharedMaterials();
    for (int slot = 0; slot < static_cast<int>(materials.size()); ++slot) {
        if (!materials[slot]) continue;
        const std::string_view name = materials[slot]->Name();
        // A later slot with the same prefix wins.
        if (name.starts_with("02")) _rightWallIndex = slot;
        if (name.starts_with("03")) _leftWallIndex = slot;
        if (name.starts_with("04")) _skirtingIndex = slot;
        if (name.starts_with("05")) _windowIndex = slot;
    }
}

void RoomDesignHandler::Reset(bool force) {
    _tween.Kill();
    _dissolveValue = 0.0f;
    UpdateLerpingMaterianls();
    // The materials go on again at the bottom of the squash, where the swap is least seen.
    if (!force) DoScaleDrag([this] { UpdateLerpingMaterianls(); });
}

// Keeps the pointer, not a copy, so the design must outlive its use here.
void RoomDesignHandler::SetDesign(const RoomDesign* roomDesign, bool /*force*/) {
    _currentRoomDesign = roomDesign;
}

void RoomDesignHandler::UpdateMaterials(float wallsDissolveValue, std::function<void()> onComplete,
                                        bool withDrag) {
    // Starts from the stored progress, so coats build on each other: after a coat to 0.25, one to
    // 0.5 runs only from 0.25 to 0.5.
    engine::TweenFloat([this] { return _dissolveValue; },
                       [this](float value) {
                           _dissolveValue = value;
                           UpdateDissolveMaterials(value);
                       },
                       wallsDissolveValue, kPaintSeconds)
        .SetTarget(&gameObject())
        .OnComplete(std::move(onComplete));
    if (withDrag) DoScaleDrag(nullptr);
}

// Leaves the stored progress alone, so a value passed in directly lasts only until the next tween
// step or material swap.
void RoomDesignHandler::UpdateDissolveMaterials(float dissolveValue) {
    if (_floorRenderer && !_floorRenderer->Materials().empty()) {
        SetDissolve(_floorRenderer->Materials().front(), dissolveValue);
    }
    if (!_wallsRenderer) return;
    const std::vector<std::shared_ptr<engine::Material>>& materials = _wallsRenderer->Materials();
    for (const int slot : {_leftWallIndex, _rightWallIndex}) {
        if (slot >= 0 && slot < static_cast<int>(materials.size())) {
            SetDissolve(materials[slot], dissolveValue);
        }
    }
}

void RoomDesignHandler::UpdateLerpingMaterianls() {
    if (_floorRenderer) {
        if (_currentRoomDesign) {
            if (auto floor = DesignMaterial(_currentRoomDesign->FloorMaterial)) {
                _floorRenderer->SetSharedMaterial(std::move(floor));
            }
        }
        // Comes after the swap, since the new material brings its own progress value. It also runs
        // without a design, on the material already there.
        if (!_floorRenderer->Materials().empty()) {
            SetDissolve(_floorRenderer->Materials().front(), _dissolveValue);
        }
    }
    if (_wallsRenderer) SetWallMaterials(_currentRoomDesign);
}

void RoomDesignHandler::SetWallMaterials(const RoomDesign* roomDesign) {
    // Edits a copy of the whole list, so slots with no replacement go back unchanged.
    std::vector<std::shared_ptr<engine::Material>> materials = _wallsRenderer->SharedMaterials();
    const int slotCount = static_cast<int>(materials.size());
    const auto inSlots = [slotCount](int slot) { return slot >= 0 && slot < slotCount; };
    if (roomDesign) {
        const std::pair<int, const engine::MaterialId*> slots[] = {
            {_leftWallIndex, &roomDesign->LeftWallMaterial},
            {_rightWallIndex, &roomDesign->RightWallMaterial},
            {_skirtingIndex, &roomDesign->SkirtingMaterial},
            {_windowIndex, &roomDesign->WindowMaterial}};
        for (const auto& [slot, id] : slots) {
            if (!inSlots(slot)) continue;
            if (auto material = DesignMaterial(*id)) materials[slot] = std::move(material);
        }
    }
    _wallsRenderer->SetSharedMaterials(std::move(materials));
    // The paint progress goes on the room's own copies, never on the design's shared materials.
    const std::vector<std::shared_ptr<engine::Material>>& own = _wallsRenderer->Materials();
    for (const int slot : {_leftWallIndex, _rightWallIndex}) {
        if (inSlots(slot)) SetDissolve(own[slot], _dissolveValue);
    }
}

// The callback runs before the rebound starts. The rebound aims at scale 1, not at the scale the
// room had before.
void RoomDesignHandler::DoScaleDrag(std::function<void()> onComplete) {
    const ComfortSettings& comfort = ComfortSettings::Current();
    _tween = engine::TweenScale(transform(), engine::Vector3(kSquashScale),
                                comfort.MotionSeconds(kSquashSeconds))
                 .OnComplete([this, onComplete = std::move(onComplete)] {
                     if (onComplete) onComplete();
                     engine::TweenScale(transform(), engine::Vector3(1.0f),
                                        ComfortSettings::Current().MotionSeconds(kReboundSeconds));
                 });
}

// Without a library every lookup gives null, so materials stay while paint progress and squash
// still work.
std::shared_ptr<engine::Material> RoomDesignHandler::DesignMaterial(
    const engine::MaterialId& id) const {
    return _materials ? _materials->Get(id) : nullptr;
}

}  // namespace game
