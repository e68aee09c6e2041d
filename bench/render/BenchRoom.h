#pragma once

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// The heaviest room the game shows, built straight from engine parts: a
// 12 x 8 x 12 grid of cubes (three face objects each; the faces the game
// shows while an item that fits anywhere is dragged: the floor, both walls
// and the tops and sides of solid furniture, about 400), 40 pieces of
// furniture made of combined shapes, fully painted walls (the grid shows
// only once the paint is done), a backdrop sprite, a few particles and a
// screen-space HUD, seen by an isometric camera.
class BenchRoom {
public:
    explicit BenchRoom(Application& app);

    // Moves the hovered footprint one cube along, as a drag does each frame.
    void MoveHover();
    [[nodiscard]] const std::vector<const UiDrawList*>& UiLists() const noexcept { return _lists; }
    [[nodiscard]] int FacesShown() const noexcept { return static_cast<int>(_shownFaces.size()); }

private:
    // A piece of furniture as the grid sees it.
    struct Piece {
        Bounds bounds;
        bool solid{true};  // fills its cubes; open pieces (on legs) leave them usable
    };

    void BuildRoom(Application& app);
    [[nodiscard]] std::vector<Piece> BuildFurniture(Application& app);
    void BuildGrid(Application& app, const std::vector<Piece>& furniture);
    void BuildExtras(Application& app);

    std::vector<std::shared_ptr<Material>> _shownFaces;
    std::size_t _hover{0};
    UiDrawList _hud;
    std::vector<const UiDrawList*> _lists{&_hud};
};

}  // namespace engine
