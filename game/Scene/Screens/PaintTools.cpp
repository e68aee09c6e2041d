/*
 * Builds the paint props in world space: two rollers assembled from simple shapes, each with a
 * drop emitter at its drum, and one splat made of three particle systems. A roller hangs from a
 * holder that fixes its place and heading, so whoever moves it only has to change its local
 * height. The rollers are left inactive and no particle system plays on awake, so nothing shows
 * until the caller activates and plays them. Only the returned renderers and particle systems are
 * handed out; the holders stay in the scene.
 */
#include "game/Scene/Screens/PaintTools.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace game {
namespace {

using engine::Color;
using engine::MeshShape;
using engine::Vector3;
using Kind = MeshShape::Kind;

// Above the room's floor (y = 0.2), so that the phase's local heights put the wall roller at
// the walls' middle and the floor roller just over the floor; −4 hides both under the room.
constexpr float kRollersHeight = 1.0f;
// Local to the holder, so a hidden roller lies at world height 1 − 4 = −3.
constexpr float kHiddenHeight = -4.0f;
// In front of the room's open corner, left and right of it as the camera sees it.
constexpr Vector3 kWallRollerPlace{0.3f, kRollersHeight, 2.1f};
// The wall roller stands off along z and this one along x, which is why the two need different
// yaws to face the origin.
constexpr Vector3 kFloorRollerPlace{-2.1f, kRollersHeight, -0.3f};

// The values 0, 1 and 2 index the material list in BuildRoller, so the order here and there must
// change together.
enum RollerSlot { HandleSlot, ArmSlot, DrumSlot };

// The drum lies ahead of the handle on local +z. The second box runs from z = −0.01 to 0.29 at the
// drum's height of 0.05, joining the upright piece of the arm to the drum's middle. The cylinder
// is turned 90 degrees about z to lay its axis across the roller.
std::vector<MeshShape> RollerShapes() {
    return {
        {.kind = Kind::Cylinder,
         .position = {0.0f, -0.28f, 0.0f},
         .size = {0.09f, 0.5f, 0.09f},
         .color = {0.95f, 0.55f, 0.35f, 1.0f},
         .segments = 10,
         .subMesh = HandleSlot},
        {.kind = Kind::Box,
         .position = {0.0f, 0.0f, 0.0f},
         .size = {0.035f, 0.1f, 0.035f},
         .color = {0.75f, 0.76f, 0.8f, 1.0f},
         .subMesh = ArmSlot},
        {.kind = Kind::Box,
         .position = {0.0f, 0.05f, 0.14f},
         .size = {0.035f, 0.035f, 0.3f},
         .color = {0.75f, 0.76f, 0.8f, 1.0f},
         .subMesh = ArmSlot},
        // White, so that the slot's colour is the drum's colour.
        {.kind = Kind::Cylinder,
         .position = {0.0f, 0.05f, 0.3f},
         .rotation = {0.0f, 0.0f, 90.0f},
         .size = {0.14f, 0.36f, 0.14f},
         .color = {1.0f, 1.0f, 1.0f, 1.0f},
         .segments = 14,
         .subMesh = DrumSlot},
    };
}

// One burst per play: 40 a second for 0.3 seconds gives about 12 drops. The −90 degree pitch turns
// the emitter's local z axis upwards, and gravity then pulls the drops down again.
engine::ParticleSystem& Drops(engine::Scene& scene, engine::Transform& parent, const char* name,
                              Vector3 position) {
    engine::GameObject& object = scene.CreateGameObject(name, &parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& drops = object.AddComponent<engine::ParticleSystem>();
    drops.SetPlayOnAwake(false);
    drops.SetLooping(false);
    drops.SetDuration(0.3f);
    drops.SetRateOverTime(40.0f);
    drops.SetShapeAngle(35.0f);
    drops.SetStartSpeed(1.2f);
    drops.SetStartSize(0.05f);
    drops.SetStartLifetime(0.7f);
    drops.SetGravity({0.0f, -6.0f, 0.0f});
    return drops;
}

struct Roller {
    engine::Renderer* renderer;
    engine::ParticleSystem* drops;
};

// `place` and `yaw` go to the holder alone. The roller below it keeps x and z at zero, so raising
// it never shifts it sideways.
Roller BuildRoller(engine::Scene& scene, const char* name, Vector3 place, float yaw,
                   const std::shared_ptr<engine::Material>& lit) {
    engine::GameObject& holder = scene.CreateGameObject(std::string(name) + "Holder");
    holder.transform().SetPosition(place);
    holder.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    engine::GameObject& roller = scene.CreateGameObject(name, &holder.transform());
    roller.transform().SetLocalPosition({0.0f, kHiddenHeight, 0.0f});
    auto& renderer = roller.AddComponent<engine::Renderer>();
    renderer.SetMesh(engine::MeshBuilder::FromShapes(RollerShapes()));
    // Handle and arm share `lit`, but each drum gets its own copy: recolouring one drum must not
    // tint the other roller or anything else drawn with `lit`.
    renderer.SetSharedMaterials({lit, lit, std::make_shared<engine::Material>(*lit)});
    // The emitter sits at the drum's centre, the same offset as in RollerShapes, and as a child of
    // the roller it moves and is deactivated with it.
    engine::ParticleSystem& drops =
        Drops(scene, roller.transform(), (std::string(name) + "Splats").c_str(), {0, 0.05f, 0.3f});
    roller.SetActive(false);
    return {&renderer, &drops};
}

// Throws small pieces outwards from a sphere, about 16 per play (160 a second for 0.1 seconds).
// The two parts differ only in name and size; no colour is set here.
engine::ParticleSystem& SplatPart(engine::Scene& scene, engine::Transform& parent, const char* name,
                                  float size) {
    engine::GameObject& object = scene.CreateGameObject(name, &parent);
    auto& part = object.AddComponent<engine::ParticleSystem>();
    part.SetPlayOnAwake(false);
    part.SetLooping(false);
    part.SetDuration(0.1f);
    part.SetRateOverTime(160.0f);
    part.SetShape(engine::ParticleSystem::Shape::Sphere);
    part.SetShapeRadius(0.05f);
    part.SetStartSpeed(1.6f);
    part.SetStartSize(size);
    part.SetStartLifetime(0.5f);
    part.SetGravity({0.0f, -3.0f, 0.0f});
    return part;
}

}  // namespace

PaintTools BuildPaintTools(engine::Scene& scene, const std::shared_ptr<engine::Material>& lit) {
    // Turned so that the drums face the room.
    const Roller wall = BuildRoller(scene, "PaintRollerWall", kWallRollerPlace, 180.0f, lit);
    const Roller floor = BuildRoller(scene, "PaintRollerFloor", kFloorRollerPlace, 90.0f, lit);

    // The parent of both parts, so moving this object places the whole splat. Its own burst is
    // fewer, larger and slower blobs, about 10 per play, with no gravity set.
    engine::GameObject& splat = scene.CreateGameObject("PaintSplat");
    auto& paintSplat = splat.AddComponent<engine::ParticleSystem>();
    paintSplat.SetPlayOnAwake(false);
    paintSplat.SetLooping(false);
    paintSplat.SetDuration(0.1f);
    paintSplat.SetRateOverTime(100.0f);
    paintSplat.SetShape(engine::ParticleSystem::Shape::Sphere);
    paintSplat.SetShapeRadius(0.1f);
    paintSplat.SetStartSpeed(0.8f);
    paintSplat.SetStartSize(0.18f);
    paintSplat.SetStartLifetime(0.4f);
    engine::ParticleSystem& wallsParts = SplatPart(scene, splat.transform(), "WallsParts", 0.09f);
    engine::ParticleSystem& floorParts = SplatPart(scene, splat.transform(), "FloorParts", 0.07f);
    return {wall.renderer, floor.renderer, wall.drops, floor.drops,
            &paintSplat,   &wallsParts,    &floorParts};
}

}  // namespace game
