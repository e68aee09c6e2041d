/*
 * Keeps shapes measured in cells beside a table of named colours and hands out changed copies.
 * Recoloured resolves names into shape colours, and ShapesAt picks one part and scales it to world
 * units; neither alters the look it is called on.
 */
#include "game/Looks/Look.h"

namespace game {

Look::Look(std::vector<engine::MeshShape> shapes, std::vector<std::string> shapeColorNames,
           Colors colors, std::optional<RoomSurfaceMaterials> surfaceMaterials)
    : _shapes(std::move(shapes)),
      _shapeColorNames(std::move(shapeColorNames)),
      _colors(std::move(colors)),
      _surfaceMaterials(std::move(surfaceMaterials)) {
    // Pads missing names with empty ones and drops surplus names, so Recoloured can index both
    // lists by the same number.
    _shapeColorNames.resize(_shapes.size());
}

Look Look::Recoloured(const Colors& colors) const {
    Look result = *this;
    for (const auto& [name, color] : colors) {
        const auto own = result._colors.find(name);
        if (own != result._colors.end()) own->second = color;
    }
    for (std::size_t i = 0; i < result._shapes.size(); ++i) {
        const std::string& name = result._shapeColorNames[i];
        // Every non-empty name must be among the look's own colours, since `at` throws for one
        // that is absent.
        if (!name.empty()) result._shapes[i].color = result._colors.at(name);
    }
    return result;
}

std::vector<engine::MeshShape> Look::ShapesAt(float cellSize, LookPart part) const {
    std::vector<engine::MeshShape> shapes;
    for (const engine::MeshShape& shape : _shapes) {
        if (shape.subMesh != static_cast<int>(part)) continue;
        engine::MeshShape scaled = shape;
        scaled.position *= cellSize;
        scaled.size *= cellSize;
        scaled.radius *= cellSize;
        scaled.subMesh = 0;
        shapes.push_back(scaled);
    }
    return shapes;
}

}  // namespace game
