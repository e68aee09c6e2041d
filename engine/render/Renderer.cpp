/*
 * Holds a renderer's material slots, computes its world box and keeps it on its application's live
 * list. Materials starts out shared; the first Materials() call swaps private copies into the same
 * slots, and a flag stops later calls from copying again until a setter clears it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LiveComponents.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _ownsMaterials = false;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
    } else {
        _materials.front() = std::move(material);
    }
    _ownsMaterials = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    if (!_ownsMaterials) {
        for (auto& material : _materials) {
            // Only this slot's pointer is replaced, so other holders keep the original. Null slots
            // stay null, which keeps material i matched to sub-mesh i.
            if (material) material = std::make_shared<Material>(*material);
        }
        _ownsMaterials = true;
    }
    return _materials;
}

Bounds Renderer::WorldBounds() const {
    const Matrix4 world = transform().LocalToWorldMatrix();
    if (!_mesh) {
        // Column 3 of the matrix holds the translation.
        const Vector3 origin(world[3]);
        return {origin, origin};
    }
    return _mesh->GetBounds().Transformed(world);
}

void Renderer::OnEnable() {
    LiveComponents<Renderer>::Of(App()).Add(*this);
}

void Renderer::OnDisable() {
    LiveComponents<Renderer>::Of(App()).Remove(*this);
}

void Renderer::OnDestroy() {
    LiveComponents<Renderer>::Of(App()).Remove(*this);
}

}  // namespace engine
