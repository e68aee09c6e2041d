#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;
class SpriteSet;

// A UI label: rich text (see RichText) set in its rectangle with a regular
// and an optional bold face (bold falls back to the regular one), inline
// sprites from its sprite set. The font size is in the canvas's units; glyphs
// are baked at the density the canvas draws at, so they stay sharp at any
// screen size. Text too large for its rectangle shrinks, down to the minimum
// scale of its font size, before it would leave it. It is hit over its whole
// rectangle, text or no text.
class Text : public Graphic {
public:
    using HorizontalAlignment = TextLayout::HorizontalAlignment;
    using VerticalAlignment = TextLayout::VerticalAlignment;

    [[nodiscard]] const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string text);
    [[nodiscard]] float FontSize() const noexcept { return _fontSize; }
    void SetFontSize(float size) noexcept { _fontSize = size; }
    // The share of the font size the text may shrink to so that it fits; 1 never shrinks.
    [[nodiscard]] float MinimumScale() const noexcept { return _minimumScale; }
    void SetMinimumScale(float scale) noexcept { _minimumScale = scale; }
    [[nodiscard]] const std::shared_ptr<Font>& GetFont() const noexcept { return _font; }
    void SetFont(std::shared_ptr<Font> font);
    [[nodiscard]] const std::shared_ptr<Font>& BoldFont() const noexcept { return _boldFont; }
    void SetBoldFont(std::shared_ptr<Font> font);
    void SetSpriteSet(std::shared_ptr<const SpriteSet> sprites);

    [[nodiscard]] HorizontalAlignment GetHorizontalAlignment() const noexcept {
        return _horizontal;
    }
    void SetHorizontalAlignment(HorizontalAlignment alignment) noexcept { _horizontal = alignment; }
    [[nodiscard]] VerticalAlignment GetVerticalAlignment() const noexcept { return _vertical; }
    void SetVerticalAlignment(VerticalAlignment alignment) noexcept { _vertical = alignment; }
    // Off: lines break only at '\n'.
    [[nodiscard]] bool WordWrapping() const noexcept { return _wrap; }
    void SetWordWrapping(bool wrap) noexcept { _wrap = wrap; }

    // The text laid out in the current rectangle; valid until the next change.
    [[nodiscard]] const TextLayout& Layout();

    void Populate(UiDrawList& list, const DrawContext& context) override;

private:
    [[nodiscard]] TextLayout::Settings CurrentSettings() const;

    std::string _text;
    std::vector<RichText::Run> _runs;
    float _fontSize{36.0f};
    float _minimumScale{0.5f};
    std::shared_ptr<Font> _font;
    std::shared_ptr<Font> _boldFont;
    std::shared_ptr<const SpriteSet> _sprites;
    HorizontalAlignment _horizontal{HorizontalAlignment::Left};
    VerticalAlignment _vertical{VerticalAlignment::Top};
    bool _wrap{true};

    // Laid out again when the text, a face or the sprites change (dirty) or
    // when the size, rectangle or alignment differ from those it was made with.
    bool _dirty{true};
    TextLayout::Settings _laidOutWith;
    TextLayout _layout;
};

}  // namespace engine
