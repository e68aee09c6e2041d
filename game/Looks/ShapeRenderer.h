#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshShape.h"

namespace engine {
class Material;
class Renderer;
class Scene;
class Transform;
}  // namespace engine

namespace game {

// A child object drawing a list of shapes with its materials (one per sub-mesh): how templates
// of rooms and furniture are put together.
class ShapeRenderer {
public:
    ShapeRenderer() = delete;
    static engine::Renderer& Add(engine::Scene& scene, engine::Transform& parent, std::string name,
                                 const std::vector<engine::MeshShape>& shapes,
                                 std::vector<std::shared_ptr<engine::Material>> materials);
};

}  // namespace game
