#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// A directional light: it shines along its transform's forward. The scene
// renderer lights with the first active, enabled one it finds.
class Light : public Component {
public:
    [[nodiscard]] Color GetColor() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }
    [[nodiscard]] float Intensity() const noexcept { return _intensity; }
    void SetIntensity(float intensity) noexcept { _intensity = intensity; }
    // The unit direction the light travels in world space.
    [[nodiscard]] Vector3 Direction() const;

protected:
    // Kept in the scene renderer's list of live lights.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Color _color{1.0f, 0.96f, 0.9f, 1.0f};
    float _intensity{1.0f};
};

}  // namespace engine
