/*
 * Builds a fixed set of house models out of boxes and cylinders and wraps each in a template that
 * creates it in a scene. All holds the table of houses and passes each row to Make, which has
 * ShapesOf lay out the ground, walls, door and windows and AddRoof finish the top. The shapes
 * become one mesh while the template is being made, so calling the template only creates an object
 * and attaches that mesh and the material.
 */
#include "game/InGame/Town/HouseTemplates.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshShape.h"
#include "engine/render/Renderer.h"

namespace game {
namespace {

using engine::Color;
using engine::MeshShape;
using engine::Vector3;
using Kind = MeshShape::Kind;

// AddRoof has one case for each value and no default, so a kind added here without a case there
// leaves its house roofless.
enum class Roof { Gable, Flat, Tower };

// The table in All fills this by position, so the order of the fields matters: swapping two of the
// colours would still compile and paint the wrong parts.
struct House {
    std::string name;
    Vector3 body;  // width, height, depth
    Color walls;
    Color roof;
    Color door;
    Roof roofKind;
};

constexpr Color kWindow{0.62f, 0.84f, 0.95f, 1.0f};
constexpr Color kFrame{0.98f, 0.97f, 0.93f, 1.0f};
constexpr Color kGrass{0.55f, 0.78f, 0.45f, 1.0f};
constexpr Color kChimney{0.55f, 0.35f, 0.3f, 1.0f};

MeshShape Box(Vector3 position, Vector3 size, Color color, Vector3 rotation = Vector3{0.0f}) {
    return {.kind = Kind::RoundedBox,
            .position = position,
            .rotation = rotation,
            .size = size,
            .color = color,
            .radius = 0.03f};
}

// Heights here count up from b.y, the top of the walls, so a roof follows its house when the
// body's size changes.
void AddRoof(std::vector<MeshShape>& shapes, const House& house) {
    const Vector3 b = house.body;
    switch (house.roofKind) {
        case Roof::Gable: {
            // Two boards leaning on each other over the ridge, overhanging the walls a little.
            const float half = b.x * 0.5f + 0.12f;
            // In degrees: converted for the trigonometry below, but passed as it is for the
            // boards' rotation.
            const float slope = 35.0f;
            // Each board is the slanted side of a right triangle with base half and height rise.
            // For a body 1.8 wide, half is 1.02, length about 1.25 and rise about 0.71. Centring
            // the board at half of both base and rise makes it run from the eave to the ridge.
            const float length = half / std::cos(glm::radians(slope));
            const float rise = half * std::tan(glm::radians(slope));
            for (const float side : {-1.0f, 1.0f}) {
                shapes.push_back(Box({side * half * 0.5f, b.y + rise * 0.5f, 0.0f},
                                     {length, 0.1f, b.z + 0.25f}, house.roof,
                                     {0.0f, 0.0f, -side * slope}));
            }
            // The gable ends, in the walls' colour.
            shapes.push_back(
                Box({0.0f, b.y + rise * 0.3f, 0.0f}, {b.x * 0.55f, rise * 0.6f, b.z}, house.walls));
            // The chimney's foot is at 0.3 of the rise, hidden under the board, and its top at
            // 1.3, so it clears the ridge whatever the width of the house.
            shapes.push_back(
                Box({b.x * 0.28f, b.y + rise * 0.8f, -b.z * 0.2f}, {0.2f, rise, 0.2f}, kChimney));
            break;
        }
        case Roof::Flat:
            shapes.push_back(
                Box({0.0f, b.y + 0.06f, 0.0f}, {b.x + 0.2f, 0.12f, b.z + 0.2f}, house.roof));
            // A smaller upper storey on the left half. It spans 0.1 to 0.5 above the walls,
            // sinking 0.02 into the slab below so that no gap shows, and its own cap starts
            // exactly at 0.5.
            shapes.push_back(
                Box({-b.x * 0.25f, b.y + 0.3f, 0.0f}, {b.x * 0.4f, 0.4f, b.z * 0.6f}, house.walls));
            shapes.push_back(Box({-b.x * 0.25f, b.y + 0.54f, 0.0f},
                                 {b.x * 0.48f, 0.08f, b.z * 0.68f}, house.roof));
            break;
        case Roof::Tower:
            shapes.push_back({.kind = Kind::Cylinder,
                              .position = {0.0f, b.y + 0.05f, 0.0f},
                              .size = {b.x * 1.1f, 0.1f, b.z * 1.1f},
                              .color = house.roof,
                              .segments = 16});
            // A stack of shrinking discs reads as a cone roof from a distance.
            for (int step = 0; step < 5; ++step) {
                // The scales run 1, 0.81, 0.62, 0.43 and 0.24. A sixth step would come to 0.05 and
                // a seventh would turn negative, so a taller cone needs a smaller decrement. The
                // discs are as high as their spacing, 0.16, and so stack without gaps.
                const float scale = 1.0f - 0.19f * static_cast<float>(step);
                shapes.push_back(
                    {.kind = Kind::Cylinder,
                     .position = {0.0f, b.y + 0.15f + 0.16f * static_cast<float>(step), 0.0f},
                     .size = {b.x * scale, 0.16f, b.z * scale},
                     .color = house.roof,
                     .segments = 16});
            }
            break;
    }
}

std::vector<MeshShape> ShapesOf(const House& house) {
    const Vector3 b = house.body;
    // The body is centred on the origin in x and z, so this is the z of its front face. The door
    // and window parts are placed from it and stay on the wall at any depth.
    const float front = b.z * 0.5f;
    std::vector<MeshShape> shapes{
        {.kind = Kind::Cylinder,
         .position = {0.0f, -0.05f, 0.0f},
         .size = {b.x * 1.9f, 0.1f, b.z * 1.9f},
         .color = kGrass,
         .segments = 24},
        Box({0.0f, b.y * 0.5f, 0.0f}, b, house.walls),
        // The door, its frame and the step.
        Box({0.0f, 0.36f, front + 0.01f}, {0.44f, 0.74f, 0.04f}, kFrame),
        Box({0.0f, 0.34f, front + 0.03f}, {0.34f, 0.66f, 0.04f}, house.door),
        Box({0.0f, 0.03f, front + 0.12f}, {0.6f, 0.06f, 0.22f}, kFrame),
    };
    // Each pane sits 0.02 in front of its equally thick frame, as the door does, so the two front
    // faces never coincide and flicker.
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 at{side * b.x * 0.3f, b.y * 0.58f, front + 0.01f};
        shapes.push_back(Box(at, {0.38f, 0.38f, 0.04f}, kFrame));
        shapes.push_back(Box(at + Vector3{0.0f, 0.0f, 0.02f}, {0.3f, 0.3f, 0.04f}, kWindow));
    }
    AddRoof(shapes, house);
    return shapes;
}

engine::Template Make(const House& house, std::shared_ptr<engine::Material> lit) {
    auto mesh = engine::MeshBuilder::FromShapes(ShapesOf(house));
    // The name is copied because the House belongs to a table local to All, which is gone by the
    // time the template is called.
    return [name = house.name, mesh = std::move(mesh),
            lit = std::move(lit)](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateGameObject(name);
        auto& renderer = root.AddComponent<engine::Renderer>();
        renderer.SetMesh(mesh);
        renderer.SetSharedMaterial(lit);
        return root;
    };
}

}  // namespace

std::vector<engine::Template> HouseTemplates::All(std::shared_ptr<engine::Material> lit) {
    const std::vector<House> houses{
        {"CottageHouse",
         {1.8f, 1.3f, 1.4f},
         {0.99f, 0.87f, 0.7f, 1},
         {0.86f, 0.36f, 0.32f, 1},
         {0.55f, 0.38f, 0.3f, 1},
         Roof::Gable},
        {"MintHouse",
         {2.0f, 1.2f, 1.5f},
         {0.72f, 0.9f, 0.82f, 1},
         {0.35f, 0.45f, 0.6f, 1},
         {0.95f, 0.7f, 0.35f, 1},
         Roof::Flat},
        {"TowerHouse",
         {1.5f, 1.6f, 1.5f},
         {0.85f, 0.8f, 0.95f, 1},
         {0.45f, 0.35f, 0.65f, 1},
         {0.4f, 0.6f, 0.75f, 1},
         Roof::Tower},
        {"PeachHouse",
         {2.1f, 1.1f, 1.3f},
         {1.0f, 0.78f, 0.72f, 1},
         {0.4f, 0.55f, 0.45f, 1},
         {0.9f, 0.9f, 0.95f, 1},
         Roof::Gable},
    };
    std::vector<engine::Template> templates;
    // The templates keep the order of the table, and each holds its own share of the material.
    for (const House& house : houses) templates.push_back(Make(house, lit));
    return templates;
}

}  // namespace game
