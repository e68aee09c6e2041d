/*
 * RectTransform::Of supplies the element's rectangle, at Awake and on later requests, and
 * VertexColor multiplies channels: alphas 0.5, 1 and 0.5 give 0.25.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(gameObject());
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

Color Graphic::VertexColor(const DrawContext& context) const noexcept {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b,
            _color.a * _tint.a * context.alpha};
}

}  // namespace engine
