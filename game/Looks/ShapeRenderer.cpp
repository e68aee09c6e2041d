/*
 * Puts a freshly built mesh on a new child of the given parent and returns its renderer, so that
 * the caller can go on adjusting it.
 */
#include "game/Looks/ShapeRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace game {

engine::Renderer& ShapeRenderer::Add(engine::Scene& scene, engine::Transform& parent,
                                     std::string name, const std::vector<engine::MeshShape>& shapes,
                                     std::vector<std::shared_ptr<engine::Material>> materials) {
    engine::GameObject& object = scene.CreateGameObject(std::move(name), &parent);
    auto& renderer = object.AddComponent<engine::Renderer>();
    // Nothing is cached here: repeating a call adds another child and runs the mesh build again.
    renderer.SetMesh(engine::MeshBuilder::FromShapes(shapes));
    renderer.SetSharedMaterials(std::move(materials));
    return renderer;
}

}  // namespace game
