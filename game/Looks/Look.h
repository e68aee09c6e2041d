#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshShape.h"
#include "game/Looks/LookPart.h"
#include "game/Looks/RoomSurfaceMaterials.h"

namespace game {

// What a scene template looks like: primitive shapes authored in cells, so that one look serves
// rooms of every cell size. A furniture look has its pivot where the grid puts an item: in the
// middle of the footprint's x and z extent, on the bottom of its lowest layer. A room's look has
// its pivot at the room's back corner and names the materials its template starts with.
class Look {
public:
    using Colors = std::map<std::string, engine::Color, std::less<>>;

    Look() = default;
    // `shapeColorNames` runs along `shapes`: the name of the colour each shape takes from
    // `colors`, or empty for a shape coloured directly.
    Look(std::vector<engine::MeshShape> shapes, std::vector<std::string> shapeColorNames,
         Colors colors, std::optional<RoomSurfaceMaterials> surfaceMaterials);

    [[nodiscard]] const std::vector<engine::MeshShape>& Shapes() const noexcept { return _shapes; }
    // The look's named colours, which a look made from it may change.
    [[nodiscard]] const Colors& NamedColors() const noexcept { return _colors; }
    // Set for a room's look only.
    [[nodiscard]] const std::optional<RoomSurfaceMaterials>& SurfaceMaterials() const noexcept {
        return _surfaceMaterials;
    }
    [[nodiscard]] bool IsRoomLook() const noexcept { return _surfaceMaterials.has_value(); }

    // The same look with some of its named colours changed; names it lacks are ignored.
    [[nodiscard]] Look Recoloured(const Colors& colors) const;
    // The shapes of one part in world units for a room of `cellSize`, all in sub-mesh 0.
    [[nodiscard]] std::vector<engine::MeshShape> ShapesAt(
        float cellSize, LookPart part = LookPart::Furniture) const;

private:
    std::vector<engine::MeshShape> _shapes;
    std::vector<std::string> _shapeColorNames;
    Colors _colors;
    std::optional<RoomSurfaceMaterials> _surfaceMaterials;
};

}  // namespace game
