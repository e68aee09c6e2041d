#pragma once

#include "engine/math/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace engine {

// One thing a camera draws this frame: a sub-mesh of a renderer with its
// material, or a run of quads the scene renderer streams itself (a sprite,
// a particle system, a command of a world-space canvas). Valid for the frame.
struct DrawItem {
    const Mesh* mesh{nullptr};  // null for streamed quads
    int subMesh{0};
    const Material* material{nullptr};  // null for streamed quads
    const Shader* shader{nullptr};
    const Image* texture{nullptr};  // streamed quads: the texture they sample
    Matrix4 model{1.0f};
    float depth{0.0f};  // distance along the camera's forward
    int queue{Shader::kGeometryQueue};
    int sortingOrder{0};
    int source{-1};        // streamed quads: which of the frame's quad sources
    unsigned keywords{0};  // meshes: the shader keywords their material and the frame ask for
};

}  // namespace engine
