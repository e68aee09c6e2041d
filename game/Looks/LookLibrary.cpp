/*
 * Builds furniture meshes and scene objects from authored looks. ItemTemplate wraps BuildItem,
 * which takes its mesh from FurnitureMesh, which finds the shapes through FindLook. The mesh cache
 * holds weak references only, so the renderers showing a mesh are what keeps it alive.
 */
#include "game/Looks/LookLibrary.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace game {

LookLibrary::LookLibrary(const ContentDatabase& content)
    : _looks(content.looks),
      _materials(std::make_shared<MaterialLibrary>(content.materials)),
      _furnitureMaterial(
          std::make_shared<engine::Material>(*engine::Shader::Find("Lit"), "furniture")) {}

const Look* LookLibrary::FindLook(std::string_view id) const {
    const auto look = _looks.find(id);
    if (look != _looks.end()) return look->second.get();
    engine::Log::Error("No look \"" + std::string(id) + "\" in the content");
    return nullptr;
}

std::shared_ptr<const engine::Mesh> LookLibrary::FurnitureMesh(std::string_view id,
                                                               float cellSize) {
    const std::pair<std::string, float> key{std::string(id), cellSize};
    // operator[] adds an empty entry for a new key. Its lock fails just as that of a freed mesh
    // does, so both cases go on to build one.
    std::weak_ptr<const engine::Mesh>& cached = _meshes[key];
    if (std::shared_ptr<const engine::Mesh> mesh = cached.lock()) return mesh;
    const Look* look = FindLook(id);
    if (look == nullptr) {
        // Removes the entry added above, so that unknown ids do not pile up in the map. The
        // reference `cached` must not be used after this.
        _meshes.erase(key);
        return nullptr;
    }
    std::shared_ptr<const engine::Mesh> mesh =
        engine::MeshBuilder::FromShapes(look->ShapesAt(cellSize));
    cached = mesh;
    return mesh;
}

engine::GameObject& LookLibrary::BuildItem(engine::Scene& scene, std::string_view id,
                                           float cellSize, engine::Transform* parent) {
    engine::GameObject& root = scene.CreateGameObject(std::string(id), parent);
    std::shared_ptr<const engine::Mesh> mesh = FurnitureMesh(id, cellSize);
    if (!mesh) return root;
    engine::GameObject& visual = scene.CreateGameObject("Look", &root.transform());
    auto& renderer = visual.AddComponent<engine::Renderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(_furnitureMaterial);
    return root;
}

engine::Template LookLibrary::ItemTemplate(std::string id, float cellSize) {
    // The closure owns its copy of the id but holds the library by plain pointer.
    return [this, id = std::move(id), cellSize](engine::Scene& scene) -> engine::GameObject& {
        return BuildItem(scene, id, cellSize);
    };
}

}  // namespace game
