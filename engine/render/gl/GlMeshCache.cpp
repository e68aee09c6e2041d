#include "engine/render/gl/GlMeshCache.h"

#include <iterator>

namespace engine {

const GlMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    Entry& entry = _entries[mesh.get()];
    // A freed mesh's address may come back for a new one.
    if (!entry.gpu || entry.mesh.expired()) {
        entry.mesh = mesh;
        entry.gpu = std::make_unique<GlMesh>(*mesh);
    }
    return *entry.gpu;
}

const GlMesh* GlMeshCache::Find(const Mesh* mesh) const {
    const auto it = _entries.find(mesh);
    return it != _entries.end() ? it->second.gpu.get() : nullptr;
}

void GlMeshCache::Prune() {
    std::erase_if(_entries, [](const auto& item) { return item.second.mesh.expired(); });
}

}  // namespace engine
