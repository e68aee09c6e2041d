/*
 * Turns key actions into a chosen room of the meta house and keeps an outline over it. A target is
 * one number: an index into the instantiated rooms, or the size of that list for the add-room
 * control. Act is the way in and stores the focus ring that Cycle, Choose and FollowRoom then use,
 * so it has to run before them. The choice lives in _room; Choose sets it, and Act, Cycle and
 * FollowRoom drop it. Update calls FollowRoom again to keep the outline on the target as the
 * camera moves.
 */
#include "game/InGame/Controls/MetaHouseKeys.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectTransform.h"
#include "game/InGame/Meta/MetaHouse.h"
#include "game/InGame/Meta/MetaRoom.h"
#include "game/Scene/MetaHouseFraming.h"
#include "game/UI/Meta/AddNewRoom.h"
#include "game/UI/Meta/RoomUpgrade.h"

namespace game {
namespace {

// World units the add-room control takes, about.
constexpr float kAddRoomSize = 1.2f;

}  // namespace

using Action = KeyboardPlay::Action;

void MetaHouseKeys::Configure(MetaHouse& house, MetaHouseFraming& framing, engine::Camera& camera,
                              engine::RectTransform& outline, float floorWidth, float roomHeight) {
    _house = &house;
    _framing = &framing;
    _camera = &camera;
    _outline = &outline;
    _floorWidth = floorWidth;
    _roomHeight = roomHeight;
    // With both anchors on the parent's (0, 0) corner and the pivot in the middle, the anchored
    // position is the rectangle's centre measured from that corner, which is what FollowRoom works
    // out.
    outline.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    outline.SetPivot({0.5f, 0.5f});
}

bool MetaHouseKeys::Open() const {
    const MetaHouse* house = _house.Get();
    return house != nullptr && house->gameObject().ActiveInHierarchy() && !house->UpgradeShown();
}

bool MetaHouseKeys::Act(Action action, engine::FocusRing& ring) {
    // Stored even when the house is closed; until the first action there is no ring and FollowRoom
    // returns at once.
    _ring = &ring;
    if (!Open()) {
        // Forgetting the choice here means a reopened house starts with no room chosen.
        _room.reset();
        return false;
    }
    switch (action) {
        case Action::Next:
        case Action::Previous:
            Cycle(action == Action::Next ? 1 : -1);
            return true;
        case Action::Left:
        case Action::Right:
            if (!_room) return false;
            // At the end of the row Beside finds nothing, yet the key still counts as used, so it
            // does not move on to the screen's buttons.
            if (const std::optional<int> next = Beside(*_room, action == Action::Left ? -1 : 1))
                Choose(*next);
            return true;
        case Action::Confirm: {
            if (!_room) return false;
            // Copied because the choice is let go before the target is acted on.
            const int target = *_room;
            _room.reset();
            ring.Clear();
            if (!IsAddRoom(target)) {
                _house->ShowRoomUpgradeUI(target);
            } else if (auto* control = _house->FirstFloorNewRoomUI()) {
                if (auto* add = control->gameObject().GetComponent<AddNewRoom>())
                    add->AddNewRoomButton();
            }
            return true;
        }
        case Action::Back:
            if (!_room) return false;
            _room.reset();
            ring.Clear();
            return true;
        case Action::Up:
        case Action::Down:
            // There is nothing above or below in the row, but while a room is chosen the key is
            // claimed all the same.
            return _room.has_value();
        case Action::Turn:
        case Action::Hint:
            return false;
    }
    return false;
}

void MetaHouseKeys::Cycle(int step) {
    engine::FocusRing& ring = *_ring;
    // The rooms from the oldest and the add-room control, then the screen's buttons.
    const std::vector<int> rooms = Targets();
    // Rooms and buttons share one numbering, buttons after rooms: with 3 rooms, the second button
    // is 3 + 1 = 4.
    const std::vector<engine::Button*> buttons = engine::FocusRing::Reachable(App().GetScene());
    const int count = static_cast<int>(rooms.size() + buttons.size());
    if (count == 0) return;
    int at = -1;
    if (_room) {
        at = static_cast<int>(std::find(rooms.begin(), rooms.end(), *_room) - rooms.begin());
    } else if (const auto found = std::find(buttons.begin(), buttons.end(), ring.Focused());
               found != buttons.end()) {
        at = static_cast<int>(rooms.size() + static_cast<std::size_t>(found - buttons.begin()));
    }
    // Adding count before the second modulo keeps a step back from 0 in range: with count 5, (0 -
    // 1) % 5 + 5 gives 4, and 4 + 1 wraps to 0. With nothing chosen or focused, a step forward
    // starts at the first entry and a step back at the last.
    const int next = at < 0 ? (step > 0 ? 0 : count - 1) : ((at + step) % count + count) % count;
    if (next < static_cast<int>(rooms.size())) {
        Choose(rooms[static_cast<std::size_t>(next)]);
    } else {
        // A room left in _room would take precedence over the focused button as the starting point
        // of the next step.
        _room.reset();
        ring.Focus(buttons[static_cast<std::size_t>(next) - rooms.size()]);
    }
}

// Follows the room at once instead of waiting for the next Update; the camera gets only the
// target's x.
void MetaHouseKeys::Choose(int room) {
    _room = room;
    _ring->Clear();
    if (const std::optional<engine::Vector3> at = PositionOf(room)) _framing->Show(at->x);
    FollowRoom();
}

// Empty slots are skipped but the ids keep their gaps: three slots with the middle one empty, and
// the control showing, give 0, 2, 3.
std::vector<int> MetaHouseKeys::Targets() const {
    std::vector<int> targets;
    const auto& built = _house->InstantiatedRooms();
    for (std::size_t id = 0; id < built.size(); ++id) {
        if (built[id]) targets.push_back(static_cast<int>(id));
    }
    const engine::Canvas* control = _house->FirstFloorNewRoomUI();
    if (control != nullptr && control->gameObject().ActiveInHierarchy())
        targets.push_back(static_cast<int>(built.size()));
    return targets;
}

// Depends on the list's present size: with three slots the control is 3, and once a fourth is
// added 3 is that room's id.
bool MetaHouseKeys::IsAddRoom(int target) const {
    return target == static_cast<int>(_house->InstantiatedRooms().size());
}

std::optional<engine::Vector3> MetaHouseKeys::PositionOf(int target) const {
    const auto& built = _house->InstantiatedRooms();
    if (IsAddRoom(target)) {
        const engine::Canvas* control = _house->FirstFloorNewRoomUI();
        if (control == nullptr || !control->gameObject().ActiveInHierarchy()) return std::nullopt;
        return control->transform().Position();
    }
    // A remembered target may be out of range or its slot empty by now; FollowRoom takes the empty
    // result as the sign to drop it.
    if (target < 0 || target >= static_cast<int>(built.size())) return std::nullopt;
    const MetaRoom* room = built[static_cast<std::size_t>(target)].Get();
    if (room == nullptr) return std::nullopt;
    return room->transform().Position();
}

// Looks only at the neighbouring ids but judges left and right on the screen, so the ids may run
// either way along the row. From x 400 with neighbours at 250 and 550, side -1 gives offsets 150
// and -150, and the one at 250 wins.
std::optional<int> MetaHouseKeys::Beside(int room, int side) const {
    const std::vector<int> targets = Targets();
    const float from = ScreenOf(room, {}).x;
    std::optional<int> best;
    float nearest = std::numeric_limits<float>::max();
    for (const int other : {room - 1, room + 1}) {
        // Without this check a neighbour that is not there would be measured at the zero point
        // ScreenOf falls back to.
        if (std::find(targets.begin(), targets.end(), other) == targets.end()) continue;
        const float offset = (ScreenOf(other, {}).x - from) * static_cast<float>(side);
        if (offset > 0.0f && offset < nearest) {
            nearest = offset;
            best = other;
        }
    }
    return best;
}

engine::Vector2 MetaHouseKeys::ScreenOf(int target, engine::Vector3 offset) const {
    const std::optional<engine::Vector3> at = PositionOf(target);
    if (!at || !_camera) return engine::Vector2{0.0f};
    return engine::Vector2(_camera->WorldToScreenPoint(*at + offset));
}

void MetaHouseKeys::Update() {
    FollowRoom();
}

void MetaHouseKeys::FollowRoom() {
    engine::FocusRing* ring = _ring.Get();
    engine::RectTransform* outline = _outline.Get();
    if (ring == nullptr || outline == nullptr) return;
    if (!_room || !Open() || !PositionOf(*_room)) {
        _room.reset();
        // Update comes here too while no room is chosen, so a ring that is not outlining is left
        // as it is.
        if (ring->Outlining()) ring->Clear();
        return;
    }
    // The room's box on the screen, as the camera shows it now; the control's stands on its
    // position.
    const bool control = IsAddRoom(*_room);
    // A room is taken to be as deep as it is wide, so half serves for x and z alike.
    const float half = control ? kAddRoomSize / 2.0f : _floorWidth / 2.0f;
    const float height = control ? kAddRoomSize : _roomHeight;
    const float depth = control ? 0.0f : half;  // the control is flat
    // Inverted limits, so the first corner replaces both; lowest() is needed because min() of a
    // float is a small positive number.
    engine::Vector2 low{std::numeric_limits<float>::max()};
    engine::Vector2 high{std::numeric_limits<float>::lowest()};
    // Any of the eight corners may be the outermost on the screen, depending on the camera, so all
    // are projected.
    for (const float x : {-half, half}) {
        for (const float y : {0.0f, height}) {
            for (const float z : {-depth, depth}) {
                const engine::Vector2 at = ScreenOf(*_room, {x, y, z});
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
        }
    }
    const engine::Canvas* canvas = outline->gameObject().GetComponentInParent<engine::Canvas>();
    // Screen pixels become canvas units: at scale 2, corners (100, 200) and (500, 600) give a size
    // of 200 by 200 centred on (150, 200).
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    outline->SetSizeDelta((high - low) / scale);
    outline->SetAnchoredPosition((low + high) / 2.0f / scale);
    if (!ring->Outlining()) ring->Outline(*outline);
}

}  // namespace game
