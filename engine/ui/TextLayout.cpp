/*
 * Arranges parsed runs into lines of positioned glyphs and, if allowed, searches for the largest
 * font size that fits. Build drives the search and calls Set once for each size tried. Set asks
 * Atoms for a flat list of measured characters and sprites, breaks it into lines from left to
 * right, and only then aligns the lines, since alignment needs their final widths and count. Pens
 * are relative to the rectangle's top-left corner with y pointing up, and the box around the lines
 * is what FitsIn judges.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteSet.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8; a malformed sequence becomes one replacement character.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Covers a stray continuation byte as well as a sequence cut off by the end of the text,
        // so the loop below never reads past the end.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The shift leaves just the lead byte's payload bits, 0x1F for two bytes. C3 A9 gives 3,
        // then 3 * 64 + 0x29 = 233, which is U+00E9. A single byte skips the mask, which would
        // drop one of its seven bits.
        char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        out.push_back(valid ? codepoint : kReplacement);
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // survives: C3 followed by 'A' gives a replacement and then 'A'.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

// Width over height, measured in texels because UV spans alone ignore the texture's shape: a span
// of 0.5 by 0.5 on a 512 by 256 texture gives 256 / 128 = 2. Without a usable texture area the
// world size decides, and failing that the sprite counts as square.
float SpriteAspect(const Sprite& sprite) {
    if (sprite.texture) {
        const Vector2 texels = (sprite.uvMax - sprite.uvMin) *
                               Vector2(sprite.texture->Width(), sprite.texture->Height());
        if (texels.y != 0.0f) return std::abs(texels.x / texels.y);
    }
    return sprite.worldSize.y != 0.0f ? sprite.worldSize.x / sprite.worldSize.y : 1.0f;
}

// One character or sprite with its width measured but no place yet; the flags tell the line
// breaking where it may or must end a line.
struct Atom {
    TextLayout::Glyph glyph;
    bool space{false};
    bool newline{false};
};

std::vector<Atom> Atoms(const std::vector<RichText::Run>& runs,
                        const TextLayout::Settings& settings) {
    const Font& regular = *settings.regular;
    // Sprites are as tall as the regular face from descent to ascent, even between bold text, and
    // so they scale with the size being tried.
    const float spriteHeight =
        regular.Ascent(settings.fontSize) - regular.Descent(settings.fontSize);
    std::vector<Atom> atoms;
    for (const RichText::Run& run : runs) {
        if (run.IsSprite()) {
            const Sprite* sprite =
                settings.sprites ? settings.sprites->Find(run.spriteName) : nullptr;
            if (sprite == nullptr) {
                Log::Warning("[UI] no sprite named '" + run.spriteName + "' for a text");
                // An unknown sprite is dropped and takes up no width.
                continue;
            }
            Atom atom;
            atom.glyph.sprite = sprite;
            atom.glyph.spriteSize = {spriteHeight * SpriteAspect(*sprite), spriteHeight};
            atom.glyph.advance = atom.glyph.spriteSize.x;
            atoms.push_back(atom);
            continue;
        }
        const Font& face = run.bold && settings.bold ? *settings.bold : regular;
        const std::u32string codepoints = DecodeUtf8(run.text);
        for (std::size_t i = 0; i < codepoints.size(); ++i) {
            Atom atom;
            atom.glyph.codepoint = codepoints[i];
            atom.glyph.bold = run.bold;
            atom.newline = codepoints[i] == U'\n';
            atom.space = codepoints[i] == U' ';
            if (!atom.newline) {
                atom.glyph.advance = face.Advance(codepoints[i], settings.fontSize);
                // Kerning is folded into the advance of the left glyph. It applies only within a
                // run, so pairs split across a style change or a sprite get none.
                if (i + 1 < codepoints.size()) {
                    atom.glyph.advance +=
                        face.Kerning(codepoints[i], codepoints[i + 1], settings.fontSize);
                }
            }
            atoms.push_back(atom);
        }
    }
    return atoms;
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<RichText::Run>& runs, const Settings& settings) {
    // Set and Atoms dereference the regular font, so a missing one has to end here.
    if (settings.regular == nullptr || runs.empty()) return {};
    const bool mayShrink = settings.minFontSize > 0.0f &&
                           settings.minFontSize < settings.fontSize && settings.size.x > 0.0f &&
                           settings.size.y > 0.0f;
    // While shrinking is still possible, words stay unsplit, so that a word wider than the
    // rectangle counts as not fitting and triggers the search.
    TextLayout full = Set(runs, settings, !mayShrink);
    if (!mayShrink || full.FitsIn(settings.size)) return full;

    Settings trial = settings;
    trial.fontSize = settings.minFontSize;
    TextLayout best = Set(runs, trial, false);
    // Even the minimum size is too large, so words are now split to stay within the width, and any
    // overflow in height is accepted.
    if (!best.FitsIn(settings.size)) return Set(runs, trial, true);
    // A larger size never takes less room, so halving the interval finds the largest size that
    // fits, to well under a pixel.
    float fits = settings.minFontSize;
    float fails = settings.fontSize;
    // Invariant: `fits` is a size that fits, with its layout in `best`, and `fails` is one that
    // does not. Starting from 18..36, ten halvings leave a gap of 18 / 1024, about 0.02.
    for (int step = 0; step < 10; ++step) {
        trial.fontSize = (fits + fails) * 0.5f;
        TextLayout candidate = Set(runs, trial, false);
        if (candidate.FitsIn(settings.size)) {
            fits = trial.fontSize;
            best = std::move(candidate);
        } else {
            fails = trial.fontSize;
        }
    }
    return best;
}

bool TextLayout::FitsIn(Vector2 size) const noexcept {
    // The same slack as the line breaking allows, so rounding never shrinks a text that fits.
    const float slack = 1e-3f * _fontSize;
    return _boxMax.x - _boxMin.x <= size.x + slack && _boxMax.y - _boxMin.y <= size.y + slack;
}

TextLayout TextLayout::Set(const std::vector<RichText::Run>& runs, const Settings& settings,
                           bool splitWords) {
    TextLayout layout;
    layout._fontSize = settings.fontSize;
    std::vector<Glyph>& glyphs = layout._glyphs;
    std::vector<Line>& lines = layout._lines;

    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The slack keeps rounding in the summed advances from breaking a line that fits exactly.
    const float limit = settings.size.x + 1e-3f * settings.fontSize;
    std::size_t lineStart = 0;
    std::size_t breakAt = kNone;  // the last space of the line
    float x = 0.0f;
    auto finishLine = [&](std::size_t end) {
        Line line{lineStart, end - lineStart, 0.0f, 0.0f};
        // The width ends at the last glyph that is not a space, so trailing spaces do not push
        // centred or right-aligned text aside.
        for (std::size_t i = line.first; i < end; ++i) {
            if (glyphs[i].codepoint != U' ') line.width = glyphs[i].pen.x + glyphs[i].advance;
        }
        lines.push_back(line);
        lineStart = end;
        breakAt = kNone;
        x = 0.0f;
    };

    // Measured afresh on each call, because advances, kerning and sprite sizes depend on the font
    // size.
    for (const Atom& atom : Atoms(runs, settings)) {
        if (atom.newline) {
            finishLine(glyphs.size());
            continue;
        }
        // Spaces may hang over the edge, and the first glyph of a line is accepted however wide it
        // is, which avoids empty lines before an oversized glyph. It reads x and lineStart by
        // reference, so the second call below sees the state after a word has moved.
        auto overflows = [&] {
            return settings.wrap && !atom.space && glyphs.size() > lineStart &&
                   x + atom.glyph.advance > limit;
        };
        // With a limit of 130 and advances of 30, the 'd' of "ab cd" would end at 150. The line
        // closes as "ab", 'c' moves to x = 0 on the next line, and 'd' follows at 30.
        if (overflows() && breakAt != kNone) {
            // The word moves down whole; the space it stood after goes.
            std::vector<Glyph> word(glyphs.begin() + static_cast<std::ptrdiff_t>(breakAt) + 1,
                                    glyphs.end());
            glyphs.resize(breakAt);
            finishLine(breakAt);
            for (Glyph& moved : word) {
                moved.pen.x = x;
                x += moved.advance;
                glyphs.push_back(moved);
            }
        }
        // Comes after the word move, so a word is split only when it is too wide even from the
        // start of its own line.
        if (splitWords && overflows()) finishLine(glyphs.size());  // a word wider than the line
        Glyph placed = atom.glyph;
        placed.pen.x = x;
        x += placed.advance;
        if (atom.space) breakAt = glyphs.size();
        glyphs.push_back(placed);
    }
    // Closes the last line, and guarantees at least one line, which the `lines.size() - 1` below
    // depends on.
    finishLine(glyphs.size());

    const Font& font = *settings.regular;
    const float ascent = font.Ascent(settings.fontSize);
    const float lineHeight = font.LineHeight(settings.fontSize);
    // Line height counts only between baselines: ascent 30, descent -10, line height 45 and three
    // lines give 40 + 2 * 45 = 130.
    const float height = ascent - font.Descent(settings.fontSize) +
                         lineHeight * static_cast<float>(lines.size() - 1);
    const float verticalShare = settings.vertical == VerticalAlignment::Top      ? 0.0f
                                : settings.vertical == VerticalAlignment::Middle ? 0.5f
                                                                                 : 1.0f;
    const float horizontalShare = settings.horizontal == HorizontalAlignment::Left     ? 0.0f
                                  : settings.horizontal == HorizontalAlignment::Center ? 0.5f
                                                                                       : 1.0f;
    // Becomes negative when the text is taller than its rectangle: height 130 in 100, set to the
    // middle, gives -15 and so sticks out equally above and below.
    const float top = (settings.size.y - height) * verticalShare;
    float left = settings.size.x;
    float right = 0.0f;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        Line& line = lines[l];
        // Negated because y points up from the top edge: with top 0, ascent 30 and line height 45,
        // the baselines are -30, -75 and so on.
        line.baseline = -(top + ascent + lineHeight * static_cast<float>(l));
        const float shift = (settings.size.x - line.width) * horizontalShare;
        for (std::size_t i = line.first; i < line.first + line.count; ++i) {
            glyphs[i].pen = {glyphs[i].pen.x + shift, line.baseline};
        }
        // The box spans from the leftmost line start to the rightmost line end, which need not
        // belong to the same line.
        left = std::min(left, shift);
        right = std::max(right, shift + line.width);
    }
    if (!glyphs.empty()) {
        layout._boxMin = {left, -(top + height)};
        layout._boxMax = {right, -top};
    }
    return layout;
}

}  // namespace engine
