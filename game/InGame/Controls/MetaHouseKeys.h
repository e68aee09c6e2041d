#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/InGame/Controls/KeyboardPlay.h"

namespace engine {
class Camera;
class FocusRing;
class RectTransform;
}  // namespace engine

namespace game {

class MetaHouse;
class MetaHouseFraming;

// The keys' way to the meta house's rooms, which a finger taps in the world: while the house is
// open and no room's upgrade screen is, Tab goes through the rooms and the add-room control
// before the screen's buttons, Left and Right step along the row, the camera pans to the chosen
// one and the focus ring outlines it; Enter opens a room's upgrade screen or adds a room, and
// Escape lets it go.
class MetaHouseKeys final : public engine::Component {
public:
    // `outline` is a rectangle of a screen canvas that follows the chosen room.
    void Configure(MetaHouse& house, MetaHouseFraming& framing, engine::Camera& camera,
                   engine::RectTransform& outline, float floorWidth, float roomHeight);

    // Does what `action` means in the house; false when the house is not open or leaves the
    // action to the screen's buttons.
    bool Act(KeyboardPlay::Action action, engine::FocusRing& ring);
    // A room's id, or the number of rooms for the add-room control.
    [[nodiscard]] std::optional<int> ChosenRoom() const noexcept { return _room; }

protected:
    void Update() override;

private:
    [[nodiscard]] bool Open() const;
    void Choose(int room);
    // Sets the outline over the chosen room, or lets it go when there is none.
    void FollowRoom();
    void Cycle(int step);
    // The next room along the row on the screen, -1 to the left and +1 to the right.
    [[nodiscard]] std::optional<int> Beside(int room, int side) const;
    // The rooms' ids, then the add-room control's while it shows.
    [[nodiscard]] std::vector<int> Targets() const;
    [[nodiscard]] bool IsAddRoom(int target) const;
    // Where the room or the control stands, when it does.
    [[nodiscard]] std::optional<engine::Vector3> PositionOf(int target) const;
    [[nodiscard]] engine::Vector2 ScreenOf(int target, engine::Vector3 offset) const;

    engine::Ref<MetaHouse> _house;
    engine::Ref<MetaHouseFraming> _framing;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectTransform> _outline;
    engine::Ref<engine::FocusRing> _ring;
    float _floorWidth{1.0f};
    float _roomHeight{1.0f};
    std::optional<int> _room;
};

}  // namespace game
