/*
 * Batches quads into draw commands, starting a new one only when texture or clip differs from the
 * last.
 */
#include "engine/render/UiDrawList.h"

namespace engine {

void UiDrawList::AddQuad(const std::array<Vector3, 4>& corners, Vector2 uvMin, Vector2 uvMax,
                         Color color, const std::shared_ptr<const Image>& texture, Vector4 clip) {
    if (commands.empty() || commands.back().texture != texture || commands.back().clip != clip) {
        commands.push_back({texture, static_cast<std::uint32_t>(vertices.size()), 0, clip});
    }
    // Positions run y up but v runs down, so the bottom corners take uvMax.y.
    const UiVertex bottomLeft{corners[0], {uvMin.x, uvMax.y}, color};
    const UiVertex topLeft{corners[1], uvMin, color};
    const UiVertex topRight{corners[2], {uvMax.x, uvMin.y}, color};
    const UiVertex bottomRight{corners[3], uvMax, color};
    // UiOcclusion's QuadBox recognises quads by this exact vertex order.
    vertices.insert(vertices.end(),
                    {bottomLeft, topLeft, topRight, bottomLeft, topRight, bottomRight});
    commands.back().vertexCount += 6;
}

}  // namespace engine
