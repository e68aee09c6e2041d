#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh at its object's transform: sub-mesh i with material i (a
// sub-mesh without a material, or a null material, is not drawn). Drawn while
// the component is enabled and its object active, by every camera whose
// culling mask holds the object's layer.
//
// Materials are shared (content assets) until Materials() is first called:
// that gives the renderer its own copies, which SharedMaterials() then
// returns too, so a face can change its values without touching its
// neighbours. Setting shared materials again drops the copies.
class Renderer : public Component {
public:
    [[nodiscard]] const std::shared_ptr<const Mesh>& GetMesh() const noexcept { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& SharedMaterials() const noexcept {
        return _materials;
    }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or null.
    [[nodiscard]] std::shared_ptr<Material> SharedMaterial() const;
    // Puts `material` into the first slot.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copies of its materials, made on the first call.
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& Materials();

    // World-space box around the mesh; an empty box at the object's position without a mesh.
    [[nodiscard]] Bounds WorldBounds() const;

protected:
    // Kept in the scene renderer's list of live renderers.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const Mesh> _mesh;
    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownsMaterials{false};
};

}  // namespace engine
