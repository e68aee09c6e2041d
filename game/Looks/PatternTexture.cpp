#include "game/Looks/PatternTexture.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr int kSize = PatternTexture::kSize;

// Four boards a tile, each board's seam shifted along so the joints don't line up, each board a
// shade of its own so the floor reads as wood.
float Planks(int x, int y) {
    constexpr int boardHeight = kSize / 4;
    const int board = y / boardHeight;
    const int seam = (board * 23) % kSize;
    if (y % boardHeight == 0 || (x - seam + kSize) % kSize == 0) return 0.62f;
    const float shade[4] = {0.95f, 0.86f, 1.0f, 0.9f};
    // A faint grain running along the board.
    const float grain = 0.04f * std::sin(static_cast<float>(x) * 0.35f + static_cast<float>(board));
    return shade[board] + grain;
}

float Tiles(int x, int y) {
    constexpr int tile = kSize / 2;
    if (x % tile < 2 || y % tile < 2) return 0.7f;
    return ((x / tile + y / tile) % 2 == 0) ? 1.0f : 0.94f;
}

float Stripes(int x, int /*y*/) {
    constexpr int band = kSize / 8;
    return (x / band) % 2 == 0 ? 1.0f : 0.84f;
}

// Distance along one axis on a picture that repeats every kSize pixels.
float WrappedDistance(float a, float b) {
    const float d = std::abs(a - b);
    return std::min(d, kSize - d);
}

// Two dots a tile on its diagonal, which repeats as a staggered polka pattern.
float Dots(int x, int y) {
    const float px = static_cast<float>(x) + 0.5f;
    const float py = static_cast<float>(y) + 0.5f;
    for (const float centre : {kSize * 0.25f, kSize * 0.75f}) {
        const float dx = WrappedDistance(px, centre);
        const float dy = WrappedDistance(py, centre);
        if (dx * dx + dy * dy < 36.0f) return 0.8f;
    }
    return 1.0f;
}

float Checks(int x, int y) {
    constexpr int square = kSize / 2;
    return ((x / square + y / square) % 2 == 0) ? 1.0f : 0.8f;
}

float Shade(SurfacePattern pattern, int x, int y) {
    switch (pattern) {
        case SurfacePattern::Planks:
            return Planks(x, y);
        case SurfacePattern::Tiles:
            return Tiles(x, y);
        case SurfacePattern::Stripes:
            return Stripes(x, y);
        case SurfacePattern::Dots:
            return Dots(x, y);
        case SurfacePattern::Checks:
            return Checks(x, y);
        case SurfacePattern::None:
            break;
    }
    return 1.0f;
}

}  // namespace

std::shared_ptr<const engine::Image> PatternTexture::Make(SurfacePattern pattern) {
    if (pattern == SurfacePattern::None) return nullptr;
    auto image = std::make_shared<engine::Image>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float shade = Shade(pattern, x, y);
            image->SetPixel(x, y, {shade, shade, shade, 1.0f});
        }
    }
    return image;
}

}  // namespace game
