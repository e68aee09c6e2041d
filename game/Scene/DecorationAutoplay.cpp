#include "game/Scene/DecorationAutoplay.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Rooms/RoomData.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

constexpr int kMoveFrames = 14;
constexpr int kHoldFrames = 8;
// Long enough for the item to settle and the storage to take back a missed drop.
constexpr int kSettleFrames = 30;
constexpr int kFramesShownBeforeQuit = 60;

}  // namespace

void DecorationAutoplay::OnEnable() {
    _subscriptions.Add(App().Events(), LevelEvents::OnLevelCompleted, this,
                       &DecorationAutoplay::OnLevelCompleted);
}

void DecorationAutoplay::OnDisable() {
    _subscriptions.Clear();
}

void DecorationAutoplay::OnLevelCompleted() {
    _completed = true;
}

void DecorationAutoplay::Update() {
    if (_completed) {
        if (_quitWhenDone && ++_framesSinceCompleted == kFramesShownBeforeQuit) App().Quit();
        return;
    }
    engine::TouchDetector& input = App().Input();
    if (_stroke.itemId >= 0) {
        const std::size_t index = _stroke.next++;
        if (index == 0) {
            input.PointerDown(_stroke.points.front());
        } else if (index + 1 == _stroke.points.size()) {
            input.PointerUp(_stroke.points.back());
        } else if (index < _stroke.points.size()) {
            input.PointerMove(_stroke.points[index]);
        } else if (index >= _stroke.points.size() + kSettleFrames) {
            _stroke.itemId = -1;
        }
        return;
    }
    if (ItemMovement* item = NextItem()) StartStroke(*item);
}

ItemMovement* DecorationAutoplay::NextItem() const {
    ItemMovement* next = nullptr;
    for (ItemMovement* item : App().GetScene().FindObjectsOfType<ItemMovement>()) {
        if (item->Placed() || item == _controller->HeldItem()) continue;
        const auto id = static_cast<std::size_t>(item->Id());
        if (id < _attempts.size() && _attempts[id] < 0) continue;  // given up
        if (next == nullptr || item->Id() < next->Id()) next = item;
    }
    return next;
}

std::vector<Vector3Int> DecorationAutoplay::FittingCubes(const ItemMovement& item) const {
    GridManager& grid = *GridManager::instance();
    const CanPlaceOptions surface = item.CurrentCanPlaceOptions();
    const Vector3Int size = item.CurrentGridSize();
    const Vector3Int roomSize = grid.CurrentRoomData()->RoomSize();
    std::vector<Vector3Int> cubes;
    // The fit test needs the cells shown, as they are while a finger holds the item.
    grid.ShowGrid(surface, size);
    for (int i = 0; i < roomSize.x; ++i) {
        for (int j = 0; j < roomSize.y; ++j) {
            for (int k = 0; k < roomSize.z; ++k) {
                Vector3Int adjusted{0};
                if (grid.ShowItemBoundsOnGrid(surface, size, {i, j, k}, item.Holes(), adjusted,
                                              {i, j, k})) {
                    cubes.push_back({i, j, k});
                }
            }
        }
    }
    grid.HideGrid(CanPlaceOptions::All);
    return cubes;
}

Vector2 DecorationAutoplay::TouchPointFor(Vector3Int cube, CanPlaceOptions surface) const {
    const GridManager& grid = *GridManager::instance();
    const float half = grid.CurrentRoomData()->CellSize() / 2.0f;
    Vector3 face = grid.GetGridCube(cube)->transform().Position();
    switch (ItemsMovementManager::GetGridTypeForItem(surface)) {
        case GridSide::Floor:
            face.y -= half;
            break;
        case GridSide::LeftWall:
            face.x += half;
            break;
        case GridSide::RightWall:
            face.z -= half;
            break;
    }
    // Undo the controller's lift of the finger ray: touch where the lifted ray meets the face.
    const engine::Camera& camera = *engine::Camera::Main();
    const Vector3 lift = ItemsMovementManager::FingerRayLift(camera.transform().Forward(), surface);
    return Vector2(camera.WorldToScreenPoint(face - lift));
}

void DecorationAutoplay::StartStroke(ItemMovement& item) {
    const auto id = static_cast<std::size_t>(item.Id());
    if (_attempts.size() <= id) _attempts.resize(id + 1, 0);
    int& attempt = _attempts[id];
    const std::vector<Vector3Int> cubes = FittingCubes(item);
    if (attempt >= static_cast<int>(cubes.size())) {
        engine::Log::Warning("[Autoplay] no cube left to try for item " + std::to_string(id));
        attempt = -1;
        return;
    }
    const Vector3Int target = cubes[static_cast<std::size_t>(attempt++)];

    const engine::Camera& camera = *engine::Camera::Main();
    const auto* collider = item.gameObject().GetComponent<engine::BoxCollider>();
    const Vector3 grip =
        collider != nullptr ? collider->WorldBox().center : item.transform().Position();
    const Vector2 from(camera.WorldToScreenPoint(grip));
    const Vector2 to = TouchPointFor(target, item.CurrentCanPlaceOptions());
    _stroke = {item.Id(), {from}, 0};
    for (int frame = 1; frame <= kMoveFrames; ++frame) {
        _stroke.points.push_back(glm::mix(from, to, static_cast<float>(frame) / kMoveFrames));
    }
    _stroke.points.insert(_stroke.points.end(), kHoldFrames, to);
}

}  // namespace game
