/*
 * Loads a TrueType face through stb_truetype, answers metric queries at a given size, and
 * rasterises glyphs on demand into one shared atlas. Load must succeed before anything else can
 * work, since it fills the file bytes, the stb state and the first atlas. Bake looks in its
 * caches, measures the glyph, asks Reserve for a place and writes the coverage there; Reserve
 * packs glyphs left to right on shelves and calls Grow when a shelf runs past the bottom. Metrics
 * come straight from the face and never touch the atlas.
 */
#include "engine/ui/Font.h"

#include <algorithm>

#include "engine/base/GuardedFile.h"
#include "engine/base/Log.h"

// NOTE: stb_truetype's implementation is compiled in this one file only.
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
constexpr int kAtlasWidth = 1024;
// A face's interface text fits in a few shelves; each row costs 4 KB here and as much again
// in the GL's copy, so the atlas starts small and doubles as it fills.
constexpr int kFirstAtlasHeight = 64;
// Reached from 64 rows after six doublings; at 4 bytes a pixel the full atlas takes 16 MB.
constexpr int kMaxAtlasHeight = 4096;
// Transparent pixels around each glyph, so filtering never picks up a neighbour.
constexpr int kPadding = 1;
// Far more than any font the game ships.
constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

// Size in the upper 32 bits, codepoint in the lower, so the same letter at 24 and at 32 pixels
// gives two separate entries.
std::uint64_t GlyphKey(char32_t codepoint, int pixelSize) {
    return (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(codepoint);
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
    GuardedFile::Result read = GuardedFile::Read(path, kMaxFileBytes);
    if (read.outcome != GuardedFile::Outcome::Read || read.tooLarge) {
        Log::Error("[Font] cannot open " + path.string() + ": " +
                   (read.tooLarge ? "larger than " + GuardedFile::DescribeSize(kMaxFileBytes)
                    : read.outcome == GuardedFile::Outcome::Missing ? "no such file"
                                                                    : read.error));
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    // stb keeps a pointer into these bytes instead of copying them, so they must be in their final
    // place before stbtt_InitFont and stay unchanged as long as _info is used.
    font->_file = std::move(read.bytes);
    font->_info = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->_file.data(), 0);
    if (offset < 0 || stbtt_InitFont(font->_info.get(), font->_file.data(), offset) == 0) {
        Log::Error("[Font] " + path.string() + " is not a TrueType font");
        return nullptr;
    }
    // The scale for an em of 1, so each metric is font units times this times the size: with 1000
    // units to the em, an ascent of 800 at size 20 gives 16.
    font->_unitsToEm = stbtt_ScaleForMappingEmToPixels(font->_info.get(), 1.0f);
    stbtt_GetFontVMetrics(font->_info.get(), &font->_ascent, &font->_descent, &font->_lineGap);
    font->_atlas = std::make_shared<Image>(kAtlasWidth, kFirstAtlasHeight, Color{1, 1, 1, 0});
    return font;
}

// Defined here because destroying _info needs the full stbtt_fontinfo, which the header only
// declares.
Font::~Font() = default;

float Font::Ascent(float size) const noexcept {
    return static_cast<float>(_ascent) * _unitsToEm * size;
}

float Font::Descent(float size) const noexcept {
    return static_cast<float>(_descent) * _unitsToEm * size;
}

float Font::LineHeight(float size) const noexcept {
    // The descent is negative, so subtracting it adds its depth: 800, -200 and a gap of 90 make
    // 1090 units.
    return static_cast<float>(_ascent - _descent + _lineGap) * _unitsToEm * size;
}

float Font::Advance(char32_t codepoint, float size) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(_info.get(), static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * _unitsToEm * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    const int kern =
        stbtt_GetCodepointKernAdvance(_info.get(), static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(kern) * _unitsToEm * size;
}

const Font::Glyph* Font::Bake(char32_t codepoint, int pixelSize) {
    const std::uint64_t key = GlyphKey(codepoint, pixelSize);
    if (auto found = _glyphs.find(key); found != _glyphs.end()) return &found->second;
    // Glyphs without ink are remembered apart from _glyphs, so a space is measured once per size.
    if (_inkless.contains(key)) return nullptr;

    const float scale = _unitsToEm * static_cast<float>(pixelSize);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box is relative to the pen with y down. For x 1 to 14 and y -20 to 5, the size is 13 by
    // 25 and the stored offset is (1, -5).
    stbtt_GetCodepointBitmapBox(_info.get(), static_cast<int>(codepoint), scale, scale, &x0, &y0,
                                &x1, &y1);
    const Vector2Int size{x1 - x0, y1 - y0};
    if (size.x <= 0 || size.y <= 0) {
        _inkless.insert(key);
        return nullptr;
    }
    Vector2Int position{0};
    // A failure is not cached: the glyph is tried again on the next call, and a smaller one may
    // still fit. Only the log message is limited to once.
    if (!Reserve(size, position)) {
        if (!_fullReported) Log::Error("[Font] the glyph atlas is full; some text will be missing");
        _fullReported = true;
        return nullptr;
    }

    std::vector<unsigned char> coverage(static_cast<std::size_t>(size.x) * size.y);
    stbtt_MakeCodepointBitmap(_info.get(), coverage.data(), size.x, size.y, size.x, scale, scale,
                              static_cast<int>(codepoint));
    // Fetched after Reserve, which may have replaced _atlas with a taller image.
    std::vector<std::uint8_t>& pixels = _atlas->MutablePixels();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(position.y + y) * kAtlasWidth + position.x + x) * 4;
            // Only alpha is written; the colour channels keep the white the atlas was filled with.
            pixels[at + 3] = coverage[static_cast<std::size_t>(y) * size.x + x];
        }
    }
    // stb measures y downwards from the baseline.
    const Glyph glyph{{static_cast<float>(x0), static_cast<float>(-y1)}, Vector2(size), position};
    // Elements of an unordered_map keep their address when it rehashes, so pointers handed out
    // earlier survive later bakes.
    return &_glyphs.emplace(key, glyph).first->second;
}

bool Font::Reserve(Vector2Int size, Vector2Int& position) {
    const Vector2Int padded = size + 2 * kPadding;
    if (padded.x > kAtlasWidth) return false;
    // With the cursor at 1016, a glyph padded to 12 would end at 1028, so it opens a new shelf
    // below the tallest glyph of this one.
    if (_cursor.x + padded.x > kAtlasWidth) {
        _cursor = {0, _cursor.y + _shelfHeight};
        _shelfHeight = 0;
    }
    // One doubling may not be enough: a shelf at 60 and a padded height of 90 need 150 rows,
    // taking 64 to 128 and then 256.
    while (_cursor.y + padded.y > _atlas->Height()) {
        if (_atlas->Height() >= kMaxAtlasHeight) return false;
        Grow();
    }
    position = _cursor + kPadding;
    _cursor.x += padded.x;
    _shelfHeight = std::max(_shelfHeight, padded.y);
    return true;
}

void Font::Grow() {
    // A new image, so lists already holding the old one still draw what they were made with.
    auto grown = std::make_shared<Image>(kAtlasWidth, _atlas->Height() * 2, Color{1, 1, 1, 0});
    // The width never changes, so the old pixels are exactly the first rows of the new image and
    // glyph positions still hold.
    std::copy(_atlas->Pixels().begin(), _atlas->Pixels().end(), grown->MutablePixels().begin());
    _atlas = std::move(grown);
}

}  // namespace engine
