#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class RectTransform;

// Base of the visible UI elements (images, texts). A canvas asks each live
// graphic under it, in hierarchy order, to append its triangles; later ones
// draw on top and are the first the event system hits. A graphic is hit over
// its whole rectangle when it is a raycast target, whatever it draws.
class Graphic : public Component {
public:
    // What the canvas knows while it walks down to this graphic.
    struct DrawContext {
        float alpha{1.0f};   // product of the canvas groups above
        Vector4 clip{0.0f};  // as UiDrawCommand::clip
        // Glyph pixels per canvas unit: the screen scale on a screen canvas, the
        // canvas's dynamic pixels per unit on a world one.
        float pixelsPerUnit{1.0f};
    };

    [[nodiscard]] Color GetColor() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }
    [[nodiscard]] bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool target) noexcept { _raycastTarget = target; }
    // Multiplies the colour; buttons set it for their pressed and disabled looks.
    [[nodiscard]] Color Tint() const noexcept { return _tint; }
    void SetTint(Color tint) noexcept { _tint = tint; }

    [[nodiscard]] RectTransform& GetRectTransform() const;

    // Appends this graphic's triangles in world space (pixels on a screen canvas).
    virtual void Populate(UiDrawList& list, const DrawContext& context) = 0;

protected:
    // Every graphic lays out through a RectTransform; one is added if missing.
    void Awake() override;
    // The colour to give vertices: colour times tint, alpha times the context's.
    [[nodiscard]] Color VertexColor(const DrawContext& context) const noexcept;

private:
    Color _color;
    Color _tint;
    bool _raycastTarget{true};
};

}  // namespace engine
