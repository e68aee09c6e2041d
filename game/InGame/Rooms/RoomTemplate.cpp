/*
 * Builds a room's object tree in code from its grid data and its look. Build creates the tagged
 * root, generates floor and wall boxes in cell units, adds the look's own shapes to the matching
 * sub-meshes, and sorts the furniture shapes into a static mesh and a live fire. The
 * RoomDesignHandler comes last and is given both renderers; it later repaints the slots set up
 * here. The room's inside runs from the origin along -x, +y and +z, so the walls stand at x = 0
 * and z = 0.
 */
#include "game/InGame/Rooms/RoomTemplate.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/InGame/Rooms/FireplaceSpecialObject.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/Looks/ShapeRenderer.h"

namespace game {
namespace {

using engine::MeshShape;
using engine::Vector2;
using engine::Vector3;

// In cells. Thick enough for the cut edges to read as walls from the isometric camera.
constexpr float kWallThickness = 0.2f;
constexpr float kFloorThickness = 0.3f;
constexpr float kSkirtingHeight = 0.12f;
constexpr float kSkirtingDepth = 0.04f;

// The sub-meshes of the walls mesh, in the order of RoomTemplate::kWallSlotNames.
enum WallSlot { RightWallSlot, LeftWallSlot, SkirtingSlot, WindowSlot };

// Turns two opposite corners in cells into a centre and size in world units; each part of `from`
// must be the smaller one. From (0, 0, -0.2) to (0.2, 3, 4) with cells of 0.5 gives centre (0.05,
// 0.75, 0.95) and size (0.1, 1.5, 2.1).
MeshShape BoxBetween(Vector3 from, Vector3 to, float cellSize, int subMesh = 0) {
    return {.kind = MeshShape::Kind::Box,
            .position = (from + to) * 0.5f * cellSize,
            .size = (to - from) * cellSize,
            .subMesh = subMesh};
}

void AddPart(std::vector<MeshShape>& shapes, const Look& look, float cellSize, LookPart part,
             int subMesh) {
    // ShapesAt is already given the cell size, so the shapes are not scaled again. Each is a copy,
    // and its sub-mesh is overwritten to land in the caller's slot.
    for (MeshShape shape : look.ShapesAt(cellSize, part)) {
        shape.subMesh = subMesh;
        shapes.push_back(shape);
    }
}

std::vector<MeshShape> FloorShapes(const RoomData& room, const Look& look) {
    const float c = room.CellSize();
    // For a room of 4 by 5 cells the slab runs from x = -4 to 0.2 and from z = -0.2 to 5, its top
    // at y = 0 where items stand.
    const Vector3 size(room.RoomSize());
    // The slab runs on under the walls, so that its front edges close the room's corners.
    std::vector<MeshShape> shapes{BoxBetween({-size.x, -kFloorThickness, -kWallThickness},
                                             {kWallThickness, 0.0f, size.z}, c)};
    AddPart(shapes, look, c, LookPart::Floor, 0);
    return shapes;
}

std::vector<MeshShape> WallShapes(const RoomData& room, const Look& look) {
    const float c = room.CellSize();
    const Vector3 size(room.RoomSize());
    // The walls lie outside the grid, with their inner faces at z = 0 and x = 0, so they take no
    // room from the cells. Only the skirting reaches in, by 0.04 of a cell. There is no box for
    // the window slot, which holds just the look's window shapes.
    std::vector<MeshShape> shapes{
        BoxBetween({-size.x, 0.0f, -kWallThickness}, {0.0f, size.y, 0.0f}, c, RightWallSlot),
        // The left wall takes the corner post where the two walls meet.
        BoxBetween({0.0f, 0.0f, -kWallThickness}, {kWallThickness, size.y, size.z}, c,
                   LeftWallSlot),
        BoxBetween({-size.x, 0.0f, 0.0f}, {0.0f, kSkirtingHeight, kSkirtingDepth}, c, SkirtingSlot),
        BoxBetween({-kSkirtingDepth, 0.0f, 0.0f}, {0.0f, kSkirtingHeight, size.z}, c, SkirtingSlot),
    };
    AddPart(shapes, look, c, LookPart::RightWall, RightWallSlot);
    AddPart(shapes, look, c, LookPart::LeftWall, LeftWallSlot);
    AddPart(shapes, look, c, LookPart::Skirting, SkirtingSlot);
    AddPart(shapes, look, c, LookPart::Window, WindowSlot);
    return shapes;
}

// The look's colours that mark its static flames; the room shows a live fire in their place.
constexpr std::array<std::string_view, 2> kFlameColorNames{"flame", "flame_core"};

// Shapes are told apart by colour alone, compared exactly: any furniture shape in one of these
// colours becomes part of the fire. A look that does not name the colours has no flames.
[[nodiscard]] bool IsFlame(const Look& look, const MeshShape& shape) {
    for (const std::string_view name : kFlameColorNames) {
        const auto found = look.NamedColors().find(name);
        if (found != look.NamedColors().end() && found->second == shape.color) return true;
    }
    return false;
}

// A fire that rises from the middle of the flame shapes and grows with the special room's taps.
void AddFire(engine::Scene& scene, engine::Transform& parent, const std::vector<MeshShape>& flames,
             float cellSize) {
    Vector3 centre{0.0f};
    float bottom = flames.front().position.y;
    for (const MeshShape& flame : flames) {
        // Dividing each position by the count sums to the mean: flames at x = 1 and x = 3 give 0.5
        // + 1.5 = 2. The fire sits at that x and z but at the lowest underside, so a flame centred
        // at y = 0.5 and 0.4 high puts it at 0.3. The list must not be empty, which Build checks.
        centre += flame.position / static_cast<float>(flames.size());
        bottom = std::min(bottom, flame.position.y - flame.size.y * 0.5f);
    }
    engine::GameObject& fire = scene.CreateGameObject("Fire", &parent);
    fire.transform().SetLocalPosition({centre.x, bottom, centre.z});
    // The cone opens along +z; turned to rise.
    fire.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& particle = fire.AddComponent<engine::ParticleSystem>();
    particle.SetStartColor(flames.front().color);
    particle.SetShape(engine::ParticleSystem::Shape::Cone);
    particle.SetShapeAngle(12.0f);
    // Speed and particle size scale with the cell, so the fire keeps its proportions in rooms with
    // another grid.
    particle.SetStartSpeed(0.9f * cellSize);
    particle.SetStartLifetime(0.7f);
    particle.SetMaxParticles(80);
    auto& fireplace = fire.AddComponent<FireplaceSpecialObject>();
    // The particle system and both ranges have to be set before Initialize, which reads them to
    // apply the smallest size and a rate of 0.
    fireplace.SetParticle(&particle);
    fireplace.SetMinMaxStartSize(Vector2{0.12f, 0.4f} * cellSize);
    fireplace.SetMinMaxEmmitter({0.0f, 30.0f});
    // Unlit until the design choosing phase lights it.
    fireplace.Initialize();
}

// The template's own copy of a content material, named for its slot.
std::shared_ptr<engine::Material> SlotMaterial(MaterialLibrary& materials,
                                               const engine::MaterialId& id,
                                               std::string_view slotName) {
    std::shared_ptr<engine::Material> shared = materials.Get(id);
    // A material the library lacks leaves its slot empty; RoomDesignHandler::Awake skips empty
    // slots, so that surface is not repainted.
    if (!shared) return nullptr;
    // The copy is what gets renamed. RoomDesignHandler finds the wall slots by these names, and
    // renaming the shared material would change it for its other users.
    auto own = std::make_shared<engine::Material>(*shared);
    own->SetName(std::string(slotName));
    return own;
}

}  // namespace

engine::GameObject& RoomTemplate::Build(engine::Scene& scene, const RoomData& room,
                                        LookLibrary& looks, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateGameObject(room.RoomPrefab(), parent);
    root.SetTag("Room");
    const Look* look = looks.FindLook(room.RoomPrefab());
    // Without a room look there is nothing to draw, but the root still gets a handler, so code
    // that expects one on a room finds it; with null renderers it skips the material work.
    if (look == nullptr || !look->IsRoomLook()) {
        root.AddComponent<RoomDesignHandler>(nullptr, nullptr, looks.Materials());
        return root;
    }
    MaterialLibrary& materials = *looks.Materials();
    const RoomSurfaceMaterials& surfaces = *look->SurfaceMaterials();
    // The floor takes the library's material uncopied: the handler knows it by its renderer, so no
    // slot name is needed.
    engine::Renderer& floor =
        ShapeRenderer::Add(scene, root.transform(), "Floor", FloorShapes(room, *look),
                           {materials.Get(surfaces.FloorMaterial)});
    // The four materials must stay in the order of WallSlot, since each sub-mesh index picks its
    // material by position.
    engine::Renderer& walls =
        ShapeRenderer::Add(scene, root.transform(), "Walls", WallShapes(room, *look),
                           {SlotMaterial(materials, surfaces.RightWallMaterial, kWallSlotNames[0]),
                            SlotMaterial(materials, surfaces.LeftWallMaterial, kWallSlotNames[1]),
                            SlotMaterial(materials, surfaces.SkirtingMaterial, kWallSlotNames[2]),
                            SlotMaterial(materials, surfaces.WindowMaterial, kWallSlotNames[3])});
    // Flame shapes are kept out of the furniture mesh, or the static flames would show together
    // with the live fire.
    std::vector<MeshShape> furniture;
    std::vector<MeshShape> flames;
    for (const MeshShape& shape : look->ShapesAt(room.CellSize(), LookPart::Furniture)) {
        (IsFlame(*look, shape) ? flames : furniture).push_back(shape);
    }
    if (!flames.empty()) AddFire(scene, root.transform(), flames, room.CellSize());
    if (!furniture.empty()) {
        ShapeRenderer::Add(scene, root.transform(), "Furniture", furniture,
                           {looks.FurnitureMaterial()});
    }
    // Added once the walls carry their named materials, because the handler's Awake reads the
    // slots from those names.
    root.AddComponent<RoomDesignHandler>(&floor, &walls, looks.Materials());
    return root;
}

engine::Template RoomTemplate::Make(std::shared_ptr<const RoomData> room,
                                    std::shared_ptr<LookLibrary> looks) {
    // The template shares ownership of the room and looks, so it can be instantiated repeatedly
    // after the caller has let go of both. Neither may be null, as each run dereferences them.
    return [room = std::move(room), looks = std::move(looks)](
               engine::Scene& scene) -> engine::GameObject& { return Build(scene, *room, *looks); };
}

}  // namespace game
