#include "engine/render/UiOcclusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/ColorBytes.h"

namespace engine {
namespace {

// Rasterisers snap vertices to a subpixel grid (GL ES asks for 4 bits at
// least), so a pixel centre closer than this to an edge may fall either way.
constexpr float kSnapMargin = 1.0f / 16.0f;
// A rectangle is cut around an occluder only when that spares this many
// pixels: below it the extra triangles cost more than the fill they save.
constexpr float kMinCutArea = 64.0f * 64.0f;

struct Box {
    Vector2 low{0.0f};
    Vector2 high{0.0f};
};

bool StoresOpaque(const UiVertex& vertex) {
    return ChannelToByte(vertex.color.a) == 255;
}

bool ClipSet(const Vector4& clip) {
    return clip.z > 0.0f && clip.w > 0.0f;
}

// The rectangle of the six vertices UiDrawList::AddQuad lays out for a quad,
// when it is axis-aligned.
std::optional<Box> QuadBox(const UiVertex* quad) {
    // Bottom-left, top-left, top-right, bottom-left, top-right, bottom-right.
    const Vector2 bottomLeft{quad[0].position};
    const Vector2 topLeft{quad[1].position};
    const Vector2 topRight{quad[2].position};
    const Vector2 bottomRight{quad[5].position};
    const bool axisAligned = bottomLeft.x == topLeft.x && topRight.x == bottomRight.x &&
                             bottomLeft.y == bottomRight.y && topLeft.y == topRight.y &&
                             Vector2(quad[3].position) == bottomLeft &&
                             Vector2(quad[4].position) == topRight && bottomLeft.x < topRight.x &&
                             bottomLeft.y < topRight.y;
    if (!axisAligned) return std::nullopt;
    return Box{bottomLeft, topRight};
}

Box TriangleBox(const UiVertex* triangle) {
    Box box{Vector2(triangle[0].position), Vector2(triangle[0].position)};
    for (int i = 1; i < 3; ++i) {
        box.low = glm::min(box.low, Vector2(triangle[i].position));
        box.high = glm::max(box.high, Vector2(triangle[i].position));
    }
    return box;
}

// Whether every pixel centre that `box` might cover lies safely inside `occluder`.
bool Hides(const Box& occluder, const Box& box) {
    for (int axis = 0; axis < 2; ++axis) {
        const float first = std::ceil(box.low[axis] - kSnapMargin - 0.5f) + 0.5f;
        const float last = std::floor(box.high[axis] + kSnapMargin - 0.5f) + 0.5f;
        if (first <= occluder.low[axis] + kSnapMargin || last >= occluder.high[axis] - kSnapMargin)
            return false;
    }
    return true;
}

// Whether the quad at `quad` of `command` replaces every pixel it covers.
bool Occludes(const UiDrawCommand& command, const UiVertex* quad, TextureOpacity& opacity) {
    if (ClipSet(command.clip) || !std::all_of(quad, quad + 6, StoresOpaque)) return false;
    if (command.texture == nullptr) return true;
    Vector2 uvLow = quad[0].uv;
    Vector2 uvHigh = quad[0].uv;
    for (int i = 1; i < 6; ++i) {
        uvLow = glm::min(uvLow, quad[i].uv);
        uvHigh = glm::max(uvHigh, quad[i].uv);
    }
    return opacity.Opaque(command.texture, uvLow, uvHigh);
}

bool Flat(const UiVertex* quad) {
    auto bytes = [](const Color& c) {
        return std::array{ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b),
                          ChannelToByte(c.a)};
    };
    const auto first = bytes(quad[0].color);
    return std::all_of(quad + 1, quad + 6,
                       [&](const UiVertex& v) { return bytes(v.color) == first; });
}

// The rectangle cut around the occluder that overlaps most of it, as the
// cells of a three-by-three grid on the overlap's edges but for the middle
// one (none when the occluder holds it all); nothing when no overlap is worth it. One cut only, so
// every cell shares whole edges with its neighbours and no pixel is drawn twice or lost.
std::optional<std::vector<Box>> CutAround(const Box& rectangle, const std::vector<Box>& occluders) {
    std::optional<Box> best;
    float bestArea = kMinCutArea;
    for (const Box& occluder : occluders) {
        const Box overlap{glm::max(rectangle.low, occluder.low),
                          glm::min(rectangle.high, occluder.high)};
        const Vector2 size = overlap.high - overlap.low;
        if (size.x > 0.0f && size.y > 0.0f && size.x * size.y >= bestArea) {
            best = overlap;
            bestArea = size.x * size.y;
        }
    }
    if (!best) return std::nullopt;
    const std::array xs{rectangle.low.x, best->low.x, best->high.x, rectangle.high.x};
    const std::array ys{rectangle.low.y, best->low.y, best->high.y, rectangle.high.y};
    std::vector<Box> cells;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if ((row == 1 && column == 1) || xs[column] >= xs[column + 1] || ys[row] >= ys[row + 1])
                continue;
            cells.push_back({{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}});
        }
    }
    return cells;
}

// A run of vertices judged as one: a quad (6) or a lone triangle (3).
struct Unit {
    std::size_t command{0};
    std::uint32_t first{0};
    std::uint32_t count{0};
    std::vector<UiVertex> replacement;  // when cut
    bool kept{true};
    bool cut{false};
};

}  // namespace

void UiOcclusion::RemoveHidden(UiDrawList& list, TextureOpacity& opacity) {
    std::vector<Unit> units;
    for (std::size_t c = 0; c < list.commands.size(); ++c) {
        const UiDrawCommand& command = list.commands[c];
        const std::uint32_t end = command.firstVertex + command.vertexCount;
        for (std::uint32_t first = command.firstVertex; first + 3 <= end;) {
            const bool quad = first + 6 <= end && QuadBox(&list.vertices[first]).has_value();
            const std::uint32_t count = quad ? 6 : 3;
            units.push_back({c, first, count, {}, true, false});
            first += count;
        }
    }

    // Walked from the last drawn back, so the occluders are those drawn later.
    std::vector<Box> occluders;
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        const UiDrawCommand& command = list.commands[unit->command];
        const UiVertex* vertices = &list.vertices[unit->first];
        if (unit->count == 3) {
            const Box box = TriangleBox(vertices);
            unit->kept = std::none_of(occluders.begin(), occluders.end(),
                                      [&](const Box& occluder) { return Hides(occluder, box); });
            continue;
        }
        const Box box = *QuadBox(vertices);
        if (std::any_of(occluders.begin(), occluders.end(),
                        [&](const Box& occluder) { return Hides(occluder, box); })) {
            unit->kept = false;
            continue;
        }
        const bool untextured = command.texture == nullptr;
        if (untextured && Flat(vertices)) {
            if (const auto pieces = CutAround(box, occluders)) {
                unit->cut = true;
                for (const Box& piece : *pieces) {
                    auto at = [&](float x, float y) {
                        UiVertex vertex = vertices[0];
                        vertex.position = {x, y, vertices[0].position.z};
                        return vertex;
                    };
                    const UiVertex bottomLeft = at(piece.low.x, piece.low.y);
                    const UiVertex topLeft = at(piece.low.x, piece.high.y);
                    const UiVertex topRight = at(piece.high.x, piece.high.y);
                    const UiVertex bottomRight = at(piece.high.x, piece.low.y);
                    unit->replacement.insert(
                        unit->replacement.end(),
                        {bottomLeft, topLeft, topRight, bottomLeft, topRight, bottomRight});
                }
            }
        }
        if (Occludes(command, vertices, opacity)) occluders.push_back(box);
    }

    std::vector<UiVertex> vertices;
    std::vector<UiDrawCommand> commands;
    vertices.reserve(list.vertices.size());
    std::size_t unit = 0;
    for (std::size_t c = 0; c < list.commands.size(); ++c) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (; unit < units.size() && units[unit].command == c; ++unit) {
            const Unit& u = units[unit];
            if (!u.kept) continue;
            if (u.cut) {
                vertices.insert(vertices.end(), u.replacement.begin(), u.replacement.end());
            } else {
                const auto begin = list.vertices.begin() + u.first;
                vertices.insert(vertices.end(), begin, begin + u.count);
            }
        }
        const auto count = static_cast<std::uint32_t>(vertices.size()) - first;
        if (count == 0) continue;
        UiDrawCommand& command = list.commands[c];
        if (!commands.empty() && commands.back().texture == command.texture &&
            commands.back().clip == command.clip) {
            commands.back().vertexCount += count;
        } else {
            commands.push_back({std::move(command.texture), first, count, command.clip});
        }
    }
    list.vertices = std::move(vertices);
    list.commands = std::move(commands);
}

namespace {

// Calls visit(quad, box) for each occluder until it returns true.
template <typename Visit>
void ForEachOccluder(const UiDrawList& list, TextureOpacity& opacity, Visit visit) {
    for (const UiDrawCommand& command : list.commands) {
        if (ClipSet(command.clip)) continue;
        for (std::uint32_t first = command.firstVertex;
             first + 6 <= command.firstVertex + command.vertexCount; first += 6) {
            const UiVertex* quad = &list.vertices[first];
            const std::optional<Box> box = QuadBox(quad);
            if (box && Occludes(command, quad, opacity) && visit(quad, *box)) return;
        }
    }
}

}  // namespace

void UiOcclusion::AppendOccluders(const UiDrawList& list, TextureOpacity& opacity, float minArea,
                                  std::vector<UiVertex>& quads) {
    ForEachOccluder(list, opacity, [&](const UiVertex* quad, const Box& box) {
        const Vector2 size = box.high - box.low;
        if (size.x * size.y >= minArea) quads.insert(quads.end(), quad, quad + 6);
        return false;
    });
}

bool UiOcclusion::CoversScreen(const UiDrawList& list, Vector2Int screen, TextureOpacity& opacity) {
    const Box whole{Vector2{0.0f}, Vector2(screen)};
    bool covers = false;
    ForEachOccluder(list, opacity, [&](const UiVertex*, const Box& box) {
        covers = Hides(box, whole);
        return covers;
    });
    return covers;
}

}  // namespace engine
