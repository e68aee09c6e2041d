#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiImage::SetFillAmount(float amount) noexcept {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::Populate(UiDrawList& list, const DrawContext& context) {
    const float share = _filled ? _fillAmount : 1.0f;
    if (share <= 0.0f) return;
    const Rect rect = GetRectTransform().LocalRect();
    const Vector2 low = rect.min;
    const Vector2 high{rect.min.x + rect.size.x * share, rect.Max().y};
    const Matrix4 toWorld = transform().LocalToWorldMatrix();
    auto world = [&](float x, float y) { return Vector3(toWorld * Vector4(x, y, 0.0f, 1.0f)); };

    Vector2 uvMin{0.0f};
    Vector2 uvMax{1.0f};
    std::shared_ptr<const Image> texture;
    if (_sprite) {
        uvMin = _sprite->uvMin;
        uvMax = _sprite->uvMax;
        texture = _sprite->texture;
    }
    uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * share;
    list.AddQuad(
        {world(low.x, low.y), world(low.x, high.y), world(high.x, high.y), world(high.x, low.y)},
        uvMin, uvMax, VertexColor(context), texture, context.clip);
}

}  // namespace engine
