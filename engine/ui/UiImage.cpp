/*
 * Draws a UI picture into a draw list as one quad, or as up to nine for a sprite with borders.
 * Populate first drops images that would leave no mark, then sends bordered, unfilled sprites to
 * AddSliced and handles the rest itself. Both paths work out corners in the rectangle's local
 * space and turn them into world positions at the end, so rotation and scale need no special care.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>

#include "engine/core/Transform.h"
#include "engine/render/ColorBytes.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiImage::SetFillAmount(float amount) noexcept {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::Populate(UiDrawList& list, const DrawContext& context) {
    const float share = _filled ? _fillAmount : 1.0f;
    // An unfilled image counts as a full share, so a fill amount of 0 hides the picture only while
    // filling is on.
    if (share <= 0.0f) return;
    // Vertices whose alpha stores as 0 blend to the pixels already there: an
    // invisible touch target costs the rasteriser its whole area for nothing.
    if (ChannelToByte(VertexColor(context).a) == 0) return;
    const Rect rect = GetRectTransform().LocalRect();
    // The border test needs a texture as well, because AddSliced divides by the texture's size. A
    // filled image skips slicing even if its sprite has borders.
    if (!_filled && _sprite && _sprite->texture && _sprite->border != Vector4{0.0f}) {
        AddSliced(list, context, rect);
        return;
    }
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
    // The texture is cut by the same share as the quad, so the picture is revealed and not
    // squeezed: at 0.25 a 200 wide rectangle gives a 50 wide quad showing the left quarter of the
    // sprite.
    uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * share;
    list.AddQuad(
        {world(low.x, low.y), world(low.x, high.y), world(high.x, high.y), world(high.x, low.y)},
        uvMin, uvMax, VertexColor(context), texture, context.clip);
}

void UiImage::AddSliced(UiDrawList& list, const DrawContext& context, const Rect& rect) const {
    const Sprite& sprite = *_sprite;
    const Vector4 border = sprite.border;  // left, bottom, right, top
    // Corners shrink together, so a rounded corner stays round on a thin bar.
    const float across = border.x + border.z;
    const float up = border.y + border.w;
    // Borders of 16 + 16 on a 20 wide rectangle give 20 / 32 = 0.625, so each is drawn 10 wide.
    // The smaller of the two axes' ratios applies to both, and the leading 1 keeps corners from
    // growing. An axis without borders sets no limit.
    const float scale = std::min(
        {1.0f, across > 0.0f ? rect.size.x / across : 1.0f, up > 0.0f ? rect.size.y / up : 1.0f});
    const Vector2 low = rect.min;
    const Vector2 high = rect.Max();
    const std::array<float, 4> xs{low.x, low.x + border.x * scale, high.x - border.z * scale,
                                  high.x};
    const std::array<float, 4> ys{low.y, low.y + border.y * scale, high.y - border.w * scale,
                                  high.y};
    const Vector2 texels(sprite.texture->Width(), sprite.texture->Height());
    const Vector2 uvPerTexel = (sprite.uvMax - sprite.uvMin) / texels;
    // Texture rows run downwards: the bottom edge is at uvMax.y.
    const std::array<float, 4> us{sprite.uvMin.x, sprite.uvMin.x + border.x * uvPerTexel.x,
                                  sprite.uvMax.x - border.z * uvPerTexel.x, sprite.uvMax.x};
    // Listed bottom to top to match ys, so the values fall as the row rises. That is why the quads
    // below take their lower v from row + 1.
    const std::array<float, 4> vs{sprite.uvMax.y, sprite.uvMax.y - border.y * uvPerTexel.y,
                                  sprite.uvMin.y + border.w * uvPerTexel.y, sprite.uvMin.y};

    const Matrix4 toWorld = transform().LocalToWorldMatrix();
    auto world = [&](float x, float y) { return Vector3(toWorld * Vector4(x, y, 0.0f, 1.0f)); };
    const Color color = VertexColor(context);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const float x0 = xs[column];
            const float x1 = xs[column + 1];
            const float y0 = ys[row];
            const float y1 = ys[row + 1];
            // A zero border, or a middle squeezed out by the corners, leaves a slice with no area.
            if (x1 <= x0 || y1 <= y0) continue;
            list.AddQuad({world(x0, y0), world(x0, y1), world(x1, y1), world(x1, y0)},
                         {us[column], vs[row + 1]}, {us[column + 1], vs[row]}, color,
                         sprite.texture, context.clip);
        }
    }
}

}  // namespace engine
