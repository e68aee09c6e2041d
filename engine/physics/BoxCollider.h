#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

// A box that physics queries can hit, on its object's layer. Centre and size are
// in the object's local space, so the box follows the transform's position,
// rotation and scale. It takes part in queries while it is active and enabled:
// from OnEnable to OnDisable (which also runs when it is destroyed).
class BoxCollider : public Component {
public:
    [[nodiscard]] Vector3 Center() const noexcept { return _center; }
    void SetCenter(const Vector3& center) noexcept { _center = center; }
    [[nodiscard]] Vector3 Size() const noexcept { return _size; }
    void SetSize(const Vector3& size) noexcept { _size = size; }

    // The box in world space now. Under rotated, non-uniformly scaled parents it
    // uses the lossy scale, so any shear is ignored.
    [[nodiscard]] OrientedBox WorldBox() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

}  // namespace engine
