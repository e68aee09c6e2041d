#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;
class SpriteSet;

// Rich-text runs set into lines inside a rectangle. Coordinates are relative
// to the rectangle's top-left corner, x right and y up (so lines go negative).
//
// Lines break at '\n', and when wrapping, before a word that would cross the
// right edge (the space at the break is dropped). Text that does not fit its
// rectangle at the font size is set at the largest size down to the minimum
// at which it fits; only a word wider than the whole line at the minimum size
// breaks between characters. An inline sprite counts as a character of its
// word; it is as tall as the font's ascent to descent and keeps its aspect.
class TextLayout {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    struct Settings {
        const Font* regular{nullptr};
        const Font* bold{nullptr};  // null: bold runs use the regular face
        const SpriteSet* sprites{nullptr};
        float fontSize{36.0f};
        // The smallest size the text may shrink to; at or above fontSize it never shrinks.
        float minFontSize{0.0f};
        Vector2 size{0.0f};  // of the rectangle
        bool wrap{true};
        HorizontalAlignment horizontal{HorizontalAlignment::Left};
        VerticalAlignment vertical{VerticalAlignment::Top};
    };

    // A character or inline sprite, placed.
    struct Glyph {
        char32_t codepoint{0};  // 0 for a sprite
        bool bold{false};
        const Sprite* sprite{nullptr};
        Vector2 pen{0.0f};  // on the baseline, where the glyph starts
        float advance{0.0f};
        Vector2 spriteSize{0.0f};  // the sprite's box, from (pen.x, pen.y + descent)
    };

    struct Line {
        std::size_t first{0};  // index of its first glyph
        std::size_t count{0};
        float width{0.0f};
        float baseline{0.0f};
    };

    // Lays out runs; with no regular font there is nothing to lay out. Sprites
    // missing from the set are left out with a logged warning.
    [[nodiscard]] static TextLayout Build(const std::vector<RichText::Run>& runs,
                                          const Settings& settings);

    [[nodiscard]] const std::vector<Glyph>& Glyphs() const noexcept { return _glyphs; }
    [[nodiscard]] const std::vector<Line>& Lines() const noexcept { return _lines; }
    // The size the text was set at: the settings' size, or smaller to fit.
    [[nodiscard]] float FontSize() const noexcept { return _fontSize; }
    // The box the lines take, from the top of the first line's ascent to the bottom of the
    // last line's descent; empty with no glyphs.
    [[nodiscard]] Vector2 BoxMin() const noexcept { return _boxMin; }
    [[nodiscard]] Vector2 BoxMax() const noexcept { return _boxMax; }

private:
    // Sets the runs at the settings' font size; `splitWords` lets a word wider than the line
    // break between characters.
    [[nodiscard]] static TextLayout Set(const std::vector<RichText::Run>& runs,
                                        const Settings& settings, bool splitWords);
    [[nodiscard]] bool FitsIn(Vector2 size) const noexcept;

    std::vector<Glyph> _glyphs;
    std::vector<Line> _lines;
    float _fontSize{0.0f};
    Vector2 _boxMin{0.0f};
    Vector2 _boxMax{0.0f};
};

}  // namespace engine
