/*
 * Keeps two resting places with their hidden ends, worked out once from the room's framing, and
 * each frame hands the platform the pair that suits the screen's aspect.
 */
#include "game/Scene/LandscapeStorage.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/InGame/Grid/RoomView.h"
#include "game/InGame/Storage/StoragePlatform.h"
#include "game/Scene/RoomFraming.h"

namespace game {
namespace {

// Out past the room's left side, as it always has; beside the room, out to the right.
const engine::Vector3 kFrontSlide{-6.0f, 0.0f, 6.0f};

}  // namespace

void LandscapeStorage::Configure(const RoomFraming& room) {
    _front = room.storage;
    _frontHidden = room.storage + kFrontSlide;
    _beside = room.storageBeside;
    // The sideways slide is as long as the front one, sqrt(36 + 36) or about 8.49 units.
    const float slide = glm::length(kFrontSlide);
    _besideHidden = room.storageBeside + RoomView::Rotation() * engine::Vector3{slide, 0.0f, 0.0f};
    Update();
}

void LandscapeStorage::Update() {
    StoragePlatform* platform = gameObject().GetComponent<StoragePlatform>();
    if (platform == nullptr) return;
    const engine::Vector2Int screen = App().ScreenSize();
    // A screen of zero height counts as square, which avoids dividing by zero.
    const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / screen.y : 1.0f;
    if (RoomFraming::StorageFor(aspect) == RoomFraming::Storage::Beside) {
        platform->MovePlaces(_beside, _besideHidden);
    } else {
        platform->MovePlaces(_front, _frontHidden);
    }
}

}  // namespace game
