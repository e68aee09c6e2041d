/*
 * Turns a label's string into textured quads in world space. Setting the string parses it into
 * runs at once, but placing them waits until Layout() is called, by Populate or by a caller.
 * Populate then walks the placed glyphs, bakes each from its face at a pixel size matched to the
 * canvas, and scales the baked pixels back to layout units. A stored layout is reused until the
 * dirty flag is raised or the freshly gathered settings differ from those it was built with.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSet.h"

namespace engine {
namespace {
// Glyphs baked smaller are unreadable and larger ones fill the atlas for nothing.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

// The face and sprite pointers are left out because their setters raise the dirty flag. A new
// setting must either be compared here or raise that flag, or a stale layout would stay in use.
bool SameLayoutSettings(const TextLayout::Settings& a, const TextLayout::Settings& b) {
    return a.fontSize == b.fontSize && a.minFontSize == b.minFontSize && a.size == b.size &&
           a.wrap == b.wrap && a.horizontal == b.horizontal && a.vertical == b.vertical;
}
}  // namespace

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _runs = RichText::Parse(_text);
    _dirty = true;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    _dirty = true;
}

void Text::SetBoldFont(std::shared_ptr<Font> font) {
    _boldFont = std::move(font);
    _dirty = true;
}

void Text::SetSpriteSet(std::shared_ptr<const SpriteSet> sprites) {
    _sprites = std::move(sprites);
    _dirty = true;
}

const TextLayout& Text::Layout() {
    // Gathered on every call, since the rectangle and the canvas's text scale can change without a
    // setter of this class running.
    const TextLayout::Settings settings = CurrentSettings();
    if (_dirty || !SameLayoutSettings(settings, _laidOutWith)) {
        _layout = TextLayout::Build(_runs, settings);
        _laidOutWith = settings;
        _dirty = false;
    }
    return _layout;
}

void Text::Populate(UiDrawList& list, const DrawContext& context) {
    if (!_font) return;
    const TextLayout& layout = Layout();
    if (layout.Glyphs().empty()) return;

    const Rect rect = GetRectTransform().LocalRect();
    // Layout coordinates start at the top-left corner with y up: a baseline at -30 in a rectangle
    // whose top is 50 lands at local y 20.
    const Vector2 origin{rect.min.x, rect.Max().y};
    const Matrix4 toWorld = transform().LocalToWorldMatrix();
    auto corners = [&](Vector2 low, Vector2 size) {
        auto world = [&](float x, float y) {
            return Vector3(toWorld * Vector4(origin.x + x, origin.y + y, 0.0f, 1.0f));
        };
        const Vector2 high = low + size;
        return std::array<Vector3, 4>{world(low.x, low.y), world(low.x, high.y),
                                      world(high.x, high.y), world(high.x, low.y)};
    };

    const Color color = VertexColor(context);
    const float fontSize = layout.FontSize();
    // At font size 36 and 1.5 pixels per unit, glyphs bake at 54 pixels and each pixel covers
    // 36/54 of a unit. When the clamp cuts in, the ratio makes up for it: size 400 at density 1
    // bakes at 256, and 1.5625 units per pixel keep the quads at full size.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(fontSize * context.pixelsPerUnit)), kMinPixelSize,
                   kMaxPixelSize);
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    const float descent = _font->Descent(fontSize);
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
        if (glyph.sprite != nullptr) {
            // Sprites keep their own colours; only the text's alpha applies.
            list.AddQuad(corners({glyph.pen.x, glyph.pen.y + descent}, glyph.spriteSize),
                         glyph.sprite->uvMin, glyph.sprite->uvMax, Color{1.0f, 1.0f, 1.0f, color.a},
                         glyph.sprite->texture, context.clip);
            continue;
        }
        Font& face = glyph.bold && _boldFont ? *_boldFont : *_font;
        const Font::Glyph* baked = face.Bake(glyph.codepoint, pixelSize);
        if (baked == nullptr) continue;
        // Read after baking: the bake may have grown the atlas.
        const std::shared_ptr<const Image> atlas = face.Atlas();
        const Vector2 atlasSize(atlas->Width(), atlas->Height());
        const Vector2 uvMin = Vector2(baked->atlasPosition) / atlasSize;
        const Vector2 uvMax = (Vector2(baked->atlasPosition) + baked->size) / atlasSize;
        list.AddQuad(
            corners(glyph.pen + baked->offset * unitsPerPixel, baked->size * unitsPerPixel), uvMin,
            uvMax, color, atlas, context.clip);
    }
}

TextLayout::Settings Text::CurrentSettings() const {
    TextLayout::Settings settings;
    settings.regular = _font.get();
    settings.bold = _boldFont.get();
    settings.sprites = _sprites.get();
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    settings.fontSize = _fontSize * (canvas != nullptr ? canvas->TextScale() : 1.0f);
    // The floor comes from the unscaled font size, so the canvas's text scale doesn't raise it: 36
    // with a minimum scale of 0.5 and a text scale of 1.5 may shrink from 54 to 18. A text scale
    // of 0.4 gives 14.4 for both, and no shrinking.
    settings.minFontSize = std::min(_fontSize * _minimumScale, settings.fontSize);
    settings.size = GetRectTransform().LocalRect().size;
    settings.wrap = _wrap;
    settings.horizontal = _horizontal;
    settings.vertical = _vertical;
    return settings;
}

}  // namespace engine
