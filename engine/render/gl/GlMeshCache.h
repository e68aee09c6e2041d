#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlMesh.h"

namespace engine {

// GPU copies of the meshes renderers use, uploaded on first sight. Meshes are
// immutable, so a copy stays valid until its mesh is freed.
class GlMeshCache {
public:
    // Uploads the mesh if it is new; returns its copy.
    const GlMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    // The copy of a mesh passed to Get since its last Prune, or nullptr.
    [[nodiscard]] const GlMesh* Find(const Mesh* mesh) const;
    // Drops the copies of freed meshes.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::unique_ptr<GlMesh> gpu;
    };
    std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace engine
