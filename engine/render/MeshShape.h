#pragma once

#include "engine/math/Math.h"

namespace engine {

// One primitive of a combined mesh, as content describes its models: a kind, a pose inside the
// mesh, a size and a colour. Each kind fills the box `size` centred on `position` before `rotation`
// turns it:
//   Box, RoundedBox  the box itself (RoundedBox rounds its edges by `radius`);
//   Cylinder         axis along y, `size.x`/`size.z` across, `size.y` tall;
//   Sphere           an ellipsoid with diameters `size`;
//   Quad             a rectangle `size.x` by `size.y` in the x-y plane, facing -z;
//   Plane            a rectangle `size.x` by `size.z` in the x-z plane, facing +y.
struct MeshShape {
    enum class Kind { Box, RoundedBox, Cylinder, Sphere, Quad, Plane };

    Kind kind{Kind::Box};
    Vector3 position{0.0f};
    Vector3 rotation{0.0f};  // Euler angles in degrees, as Transform takes them
    Vector3 size{1.0f};
    Color color{};
    float radius{0.05f};  // RoundedBox only; clamped to half the smallest side
    int segments{0};      // detail of curved kinds; 0 picks a low-poly default
    int subMesh{0};       // which material of the renderer draws this shape
};

}  // namespace engine
