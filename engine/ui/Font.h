#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Image.h"

struct stbtt_fontinfo;

namespace engine {

// One TrueType face and the glyph atlas baked from it. Metrics are given for a
// font size (the em, in whatever units the caller lays out in); glyphs are
// rasterised on first use at a pixel size into an RGBA atlas, white with the
// coverage in alpha, which grows taller when it fills up. Share one Font
// between all the texts that use the face.
class Font {
public:
    // A glyph as baked at one pixel size. Its ink box is given relative to the
    // pen on the baseline, in pixels, y up; its place in the atlas in pixels
    // from the atlas's top-left, which stays valid when the atlas grows.
    struct Glyph {
        Vector2 offset{0.0f};  // lower-left corner of the ink
        Vector2 size{0.0f};
        Vector2Int atlasPosition{0};
    };

    // Reads a .ttf file; nullptr (and a logged error) when it cannot.
    [[nodiscard]] static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Above the baseline (positive) and below it (negative), at a font size.
    [[nodiscard]] float Ascent(float size) const noexcept;
    [[nodiscard]] float Descent(float size) const noexcept;
    // Baseline to baseline.
    [[nodiscard]] float LineHeight(float size) const noexcept;
    [[nodiscard]] float Advance(char32_t codepoint, float size) const;
    // The adjustment between two neighbouring glyphs (usually 0 or negative).
    [[nodiscard]] float Kerning(char32_t left, char32_t right, float size) const;

    // The glyph at `pixelSize` pixels per em, baked on first use. nullptr for a
    // glyph without ink (a space) and when the atlas has no room left.
    [[nodiscard]] const Glyph* Bake(char32_t codepoint, int pixelSize);
    // The atlas as it is now; a grown atlas is a new image.
    [[nodiscard]] std::shared_ptr<const Image> Atlas() const noexcept { return _atlas; }

private:
    Font() = default;
    [[nodiscard]] bool Reserve(Vector2Int size, Vector2Int& position);
    void Grow();

    std::vector<unsigned char> _file;
    std::unique_ptr<stbtt_fontinfo> _info;
    float _unitsToEm{0.0f};  // font units to a size of 1
    int _ascent{0};
    int _descent{0};
    int _lineGap{0};

    std::shared_ptr<Image> _atlas;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::unordered_set<std::uint64_t> _inkless;
    Vector2Int _cursor{0};  // where the current shelf's next glyph goes
    int _shelfHeight{0};
    bool _fullReported{false};
};

}  // namespace engine
