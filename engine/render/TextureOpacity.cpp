#include "engine/render/TextureOpacity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// The texels a linear sampler may read for texture coordinates from `low` to
// `high` on an axis of `size` texels: the two around each point, and one more
// each side for rounding in the interpolated coordinates.
std::pair<int, int> TexelSpan(float low, float high, int size) {
    // Texel centres lie at half-integers, hence the 0.5. With 8 texels, 0.5 to 0.75 gives
    // floor(3.5) - 1 = 2 and floor(5.5) + 2 = 7.
    const float scale = static_cast<float>(size);
    const int first = static_cast<int>(std::floor(std::min(low, high) * scale - 0.5f)) - 1;
    const int last = static_cast<int>(std::floor(std::max(low, high) * scale - 0.5f)) + 2;
    return {std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
}

}  // namespace

bool TextureOpacity::Opaque(const std::shared_ptr<const Image>& image, Vector2 uvMin,
                            Vector2 uvMax) {
    if (image == nullptr || image->Width() <= 0 || image->Height() <= 0) return false;
    if (!std::isfinite(uvMin.x) || !std::isfinite(uvMin.y) || !std::isfinite(uvMax.x) ||
        !std::isfinite(uvMax.y))
        return false;
    const int width = image->Width();
    const int height = image->Height();
    const auto [x0, x1] = TexelSpan(uvMin.x, uvMax.x, width);
    const auto [y0, y1] = TexelSpan(uvMin.y, uvMax.y, height);
    // A see-through corner answers without the table: a glyph's quad always reaches into the
    // clear padding around it, so a font atlas, which changes with every new glyph, never
    // needs one.
    const std::vector<std::uint8_t>& pixels = image->Pixels();
    for (const int y : {y0, y1}) {
        for (const int x : {x0, x1}) {
            if (pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] != 255) return false;
        }
    }
    const auto stride = static_cast<std::size_t>(width) + 1;
    Entry& entry = _entries[image.get()];
    if (entry.image.lock() != image || entry.version != image->Version() ||
        entry.seeThrough.empty()) {
        entry.image = image;
        entry.version = image->Version();
        entry.seeThrough.assign(stride * (static_cast<std::size_t>(height) + 1), 0);
        for (int y = 0; y < height; ++y) {
            std::uint32_t row = 0;
            for (int x = 0; x < width; ++x) {
                const std::size_t texel = static_cast<std::size_t>(y) * width + x;
                row += pixels[texel * 4 + 3] != 255 ? 1 : 0;
                entry.seeThrough[(y + 1) * stride + x + 1] =
                    entry.seeThrough[y * stride + x + 1] + row;
            }
        }
    }
    const std::vector<std::uint32_t>& table = entry.seeThrough;
    auto at = [&](int x, int y) { return table[static_cast<std::size_t>(y) * stride + x]; };
    return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0;
}

void TextureOpacity::Prune() {
    std::erase_if(_entries, [](const auto& entry) { return entry.second.image.expired(); });
}

}  // namespace engine
