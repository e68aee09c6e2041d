#pragma once

#include <memory>

namespace engine {
class Material;
class ParticleSystem;
class Renderer;
class Scene;
class Transform;
}  // namespace engine

namespace game {

// The design choosing phase's props beside the room: the wall and floor paint rollers (their
// drums in material slot 2 take the roller colour) with the drops they throw, and the paint
// splat with its wall- and floor-coloured parts. The rollers start hidden below the room, at
// local height −4; the phase raises them. Built for a room centred on the world origin.
struct PaintTools {
    engine::Renderer* wallRoller;
    engine::Renderer* floorRoller;
    engine::ParticleSystem* wallRollerSplats;
    engine::ParticleSystem* floorRollerSplats;
    engine::ParticleSystem* paintSplat;
    engine::ParticleSystem* wallsParts;
    engine::ParticleSystem* floorParts;
};

// `lit` is a lit material coloured by the shapes' colours.
PaintTools BuildPaintTools(engine::Scene& scene, const std::shared_ptr<engine::Material>& lit);

}  // namespace game
