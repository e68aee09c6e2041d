/*
 * Draws the interface's pictures in code and keeps them as sprites. A shape is a function from a
 * point to a signed distance; Paint turns it into pixel coverage and blends one colour layer, and
 * Tintable, Outlined and Coin build an image from such layers. Draw picks the recipe for a picture
 * and MakeSprite wraps the result. Get paints a picture on first request and caches it; PaintAhead
 * may start that work earlier on other threads, and Get then waits for the worker's result.
 */
#include "game/UI/Common/UiArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <numbers>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteSet.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

// Holds only while House is the last enumerator; a picture added after it would fall outside the
// arrays sized by this count.
constexpr int kPictureCount = static_cast<int>(UiArt::Picture::House) + 1;
// Pixels along each side of every picture: sharp on a 1080-wide screen at button size, and
// not so large that the unfiltered minification on small screens shimmers.
constexpr int kSize = 128;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Every shape is a signed distance in picture units: the picture spans -1..1 on both axes,
// y up; negative inside. Antialiasing falls out of the distance at each pixel centre.
using Shape = std::function<float(Vector2)>;

float Disc(Vector2 p, Vector2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Box(Vector2 p, Vector2 centre, Vector2 half, float cornerRadius) {
    // Symmetry folds the point into one quadrant, and the box is shrunk by the corner radius that
    // is given back at the end. Outside, the positive parts of q give the distance; inside, its
    // larger negative part does. With half size (1, 1) and no rounding, the point (3, 0) gives q =
    // (2, -1) and distance 2, the centre q = (-1, -1) and distance -1.
    const Vector2 q = glm::abs(p - centre) - half + cornerRadius;
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
           cornerRadius;
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 pa = p - a;
    const Vector2 ba = b - a;
    // How far along the segment the nearest point lies, held to 0..1 so that the ends come out
    // round. The two ends must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// Any simple polygon, exact (after Inigo Quilez's polygon distance).
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // Works on squared distances and takes one root at the end. The list must not be empty, and
    // neighbouring corners must differ, since each edge's squared length is a divisor.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i];
        const Vector2 w = p - v[i];
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Flips the sign for each edge that crosses the point's height on one side of it; an odd
        // number of crossings means inside, hence negative. Counting a corner at exactly the
        // point's height as below it keeps two edges that meet there from both being counted as
        // one crossing.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Vector2 OnCircle(float radius, float radians) {
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

// A band of half-width `halfWidth` along a circle, from `startRadians` counter-clockwise
// over `sweepRadians`, with round ends.
float Arc(Vector2 p, float radius, float halfWidth, float startRadians, float sweepRadians) {
    // The angle is measured from the start of the arc and brought into 0..2 pi; fmod keeps the
    // sign, so a negative rest needs one more turn. With a start of 1.12 pi, a point at -0.5 pi
    // gives -1.62 pi, then 0.38 pi.
    float along = std::atan2(p.y, p.x) - startRadians;
    along = std::fmod(along, 2.0f * kPi);
    if (along < 0.0f) along += 2.0f * kPi;
    if (along <= sweepRadians) return std::abs(glm::length(p) - radius) - halfWidth;
    // Beyond the sweep the nearer end point counts, which is what rounds the ends.
    const float toStart = glm::length(p - OnCircle(radius, startRadians));
    const float toEnd = glm::length(p - OnCircle(radius, startRadians + sweepRadians));
    return std::min(toStart, toEnd) - halfWidth;
}

// A triangle at the counter-clockwise end of an arc, pointing on along the circle.
float ArrowHead(Vector2 p, float radius, float atRadians, float size) {
    const Vector2 base = OnCircle(radius, atRadians);
    const Vector2 outward = glm::normalize(base);
    // The outward direction turned a quarter counter-clockwise: at angle 0 outward is (1, 0) and
    // ahead is (0, 1).
    const Vector2 ahead{-outward.y, outward.x};
    return Polygon(p, {base + outward * size, base + ahead * size * 1.2f, base - outward * size});
}

std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, the first straight up, alternate between tips and notches.
        const float radius = i % 2 == 0 ? outer : inner;
        points.push_back(centre +
                         OnCircle(radius, kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f));
    }
    return points;
}

// The five points reach higher than the two lower ones reach down; this centres the star.
constexpr Vector2 kStarCentre{0.0f, -0.09f};

float Star(Vector2 p) {
    // Star and StarOutline may be painted on two threads at once; the language guarantees that a
    // local static is built only once even then.
    static const std::vector<Vector2> points = StarPoints(kStarCentre, 0.9f, 0.4f);
    // Taking 0.04 off the distance moves the edge outward by that much and rounds the tips.
    return Polygon(p, points) - 0.04f;
}

Vector2 Rotate(Vector2 p, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Turns the point clockwise, which has the same effect as turning the measured shape
    // counter-clockwise.
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

float Gear(Vector2 p) {
    float d = Disc(p, {0.0f, 0.0f}, 0.66f);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // One upright tooth is measured eight times, with the point turned in steps of 45 degrees.
        // The tooth spans 0.54 to 0.94 from the centre, so its root stays inside the 0.66 disc and
        // leaves no gap.
        const Vector2 q = Rotate(p, static_cast<float>(tooth) * kPi / 4.0f);
        d = std::min(d, Box(q, {0.0f, 0.74f}, {0.15f, 0.2f}, 0.05f));
    }
    // The larger of a distance and a negated one cuts the second shape out of the first. At the
    // centre that is max(-0.66, 0.27) = 0.27, so the point counts as outside.
    return std::max(d, -Disc(p, {0.0f, 0.0f}, 0.27f));
}

float Lock(Vector2 p) {
    const float body = Box(p, {0.0f, -0.32f}, {0.62f, 0.5f}, 0.14f);
    const float bow = Arc(p - Vector2(0.0f, 0.22f), 0.36f, 0.1f, 0.0f, kPi);
    // The legs carry the bow's ends from 0.22 down to -0.1, below the body's top at 0.18, so the
    // parts join without a gap.
    const float legs = std::min(Capsule(p, {-0.36f, 0.22f}, {-0.36f, -0.1f}, 0.1f),
                                Capsule(p, {0.36f, 0.22f}, {0.36f, -0.1f}, 0.1f));
    const float keyhole =
        std::min(Disc(p, {0.0f, -0.24f}, 0.13f), Capsule(p, {0.0f, -0.24f}, {0.0f, -0.56f}, 0.06f));
    return std::max(std::min({body, bow, legs}), -keyhole);
}

float Finger(Vector2 p) {
    const Vector2 tip{0.06f, 0.6f};
    const float finger = Capsule(p, {0.06f, -0.2f}, tip, 0.16f);
    const float fist = Box(p, {0.16f, -0.52f}, {0.44f, 0.36f}, 0.22f);
    const float thumb = Capsule(p, {-0.34f, -0.5f}, {-0.2f, -0.16f}, 0.14f);
    // Two short strokes around the tip say "tap".
    const Vector2 fromTip = p - tip;
    // The strokes cover 0.14 to 0.38 pi and 0.62 to 0.86 pi, mirror images about the vertical.
    // Their inner edge at 0.28 clears the fingertip's radius of 0.16.
    const float taps = std::min(Arc(fromTip, 0.32f, 0.04f, kPi * 0.14f, kPi * 0.24f),
                                Arc(fromTip, 0.32f, 0.04f, kPi * 0.62f, kPi * 0.24f));
    return std::min({finger, fist, thumb, taps});
}

float Hand(Vector2 p) {
    float d = Box(p, {0.02f, -0.42f}, {0.44f, 0.4f}, 0.24f);
    const std::array<float, 4> xs{-0.3f, -0.09f, 0.12f, 0.33f};
    const std::array<float, 4> tops{0.42f, 0.66f, 0.62f, 0.4f};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // Fingers start at -0.2, inside the palm whose top is at -0.02, so they grow out of it
        // without a seam.
        d = std::min(d, Capsule(p, {xs[i], -0.2f}, {xs[i], tops[i]}, 0.1f));
    }
    return std::min(d, Capsule(p, {-0.36f, -0.42f}, {-0.72f, -0.04f}, 0.11f));
}

float Rotation(Vector2 p) {
    constexpr float radius = 0.62f;
    constexpr float band = 0.1f;
    // Each arc ends at its start plus its sweep, 0.8 pi and 1.8 pi, and the arrow heads below sit
    // at those angles; a change to an arc has to move its head too.
    const float upper = Arc(p, radius, band, kPi * 0.12f, kPi * 0.68f);
    const float lower = Arc(p, radius, band, kPi * 1.12f, kPi * 0.68f);
    return std::min({upper, lower, ArrowHead(p, radius, kPi * 0.8f, 0.26f),
                     ArrowHead(p, radius, kPi * 1.8f, 0.26f)});
}

float Restart(Vector2 p) {
    constexpr float radius = 0.6f;
    const float arc = Arc(p, radius, 0.12f, kPi * 0.55f, kPi * 1.6f);
    // The head sits at the arc's end, 0.55 pi + 1.6 pi = 2.15 pi; going past a full turn does no
    // harm to sine and cosine.
    return std::min(arc, ArrowHead(p, radius, kPi * 2.15f, 0.3f));
}

float Share(Vector2 p) {
    const Vector2 top{0.48f, 0.56f};
    const Vector2 bottom{0.48f, -0.56f};
    const Vector2 left{-0.5f, 0.0f};
    return std::min({Disc(p, top, 0.23f), Disc(p, bottom, 0.23f), Disc(p, left, 0.23f),
                     Capsule(p, left, top, 0.07f), Capsule(p, left, bottom, 0.07f)});
}

float House(Vector2 p) {
    static const std::vector<Vector2> roof{{-0.86f, 0.06f}, {0.86f, 0.06f}, {0.0f, 0.8f}};
    const float roofShape = Polygon(p, roof) - 0.08f;
    const float chimney = Box(p, {0.5f, 0.5f}, {0.1f, 0.24f}, 0.03f);
    const float body = Box(p, {0.0f, -0.4f}, {0.6f, 0.5f}, 0.08f);
    // The door reaches down to -0.94, past the body's bottom at -0.9, so the cut is open at the
    // ground.
    const float door = Box(p, {0.0f, -0.62f}, {0.17f, 0.32f}, 0.07f);
    return std::max(std::min({roofShape, chimney, body}), -door);
}

// Lays `color` over the image wherever the shape covers a pixel, by its antialiased coverage.
// A distance changes no faster than the point moves, so a block whose centre lies further from
// the edge than (twice, to spare) the block reaches is wholly outside - skipped - or wholly
// inside - covered fully, unmeasured. Only blocks along an edge are measured pixel by pixel;
// the picture comes out the same, in a fraction of the time.
void Paint(engine::Image& image, const Shape& shape, Color color) {
    // Must divide kSize evenly, because the loops below always run over whole blocks and would
    // otherwise leave the image.
    constexpr int kBlock = 8;
    std::vector<std::uint8_t>& pixels = image.MutablePixels();
    const float pixelsPerUnit = static_cast<float>(kSize) / 2.0f;
    const float edge = 0.5f / pixelsPerUnit;
    // From a block's centre to its corner is 4 times the root of 2, about 5.7 pixels or 0.088
    // units; doubled, the reach is about 0.177.
    const float reach = 2.0f * std::numbers::sqrt2_v<float> * (kBlock / 2) / pixelsPerUnit;
    const auto at = [&](float x, float y) {
        // Pixel rows run downward while picture units run upward, so y is flipped: row 0 lies at y
        // = 1, and pixel position (64, 64) is the origin.
        return Vector2{x / pixelsPerUnit - 1.0f, 1.0f - y / pixelsPerUnit};
    };
    const auto blend = [&](int x, int y, float coverage) {
        std::uint8_t* px = &pixels[(static_cast<std::size_t>(y) * kSize + x) * 4];
        const float srcA = coverage * color.a;
        const float dstA = static_cast<float>(px[3]) / 255.0f;
        // The usual "over" blend. It is a divisor in mix, so it must not be zero: callers pass
        // coverage above 0 and a colour that is not fully transparent.
        const float outA = srcA + dstA * (1.0f - srcA);
        const auto mix = [&](std::uint8_t dst, float src) {
            // Straight alpha; a transparent pixel takes the new colour outright, so edges
            // never blend towards black.
            const float dstC = static_cast<float>(dst) / 255.0f;
            const float out = (src * srcA + dstC * dstA * (1.0f - srcA)) / outA;
            return static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
        };
        px[0] = mix(px[0], color.r);
        px[1] = mix(px[1], color.g);
        px[2] = mix(px[2], color.b);
        px[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
    };
    for (int blockY = 0; blockY < kSize; blockY += kBlock) {
        for (int blockX = 0; blockX < kSize; blockX += kBlock) {
            const float centre = shape(at(static_cast<float>(blockX + kBlock / 2),
                                          static_cast<float>(blockY + kBlock / 2)));
            if (centre - reach > edge) continue;
            const bool inside = centre + reach < -edge;
            for (int y = blockY; y < blockY + kBlock; ++y) {
                for (int x = blockX; x < blockX + kBlock; ++x) {
                    // Coverage falls from 1 to 0 across one pixel: a centre on the edge gives 0.5,
                    // one half a pixel outside gives 0, one half a pixel inside gives 1.
                    const float coverage =
                        inside ? 1.0f
                               : std::clamp(0.5f - shape(at(static_cast<float>(x) + 0.5f,
                                                            static_cast<float>(y) + 0.5f)) *
                                                       pixelsPerUnit,
                                            0.0f, 1.0f);
                    if (coverage > 0.0f) blend(x, y, coverage);
                }
            }
        }
    }
}

engine::Image Tintable(const Shape& shape) {
    // The untouched pixels are transparent but white, so filtering at the shape's edge does not
    // mix in a dark colour.
    engine::Image image(kSize, kSize, {1.0f, 1.0f, 1.0f, 0.0f});
    Paint(image, shape, kWhite);
    return image;
}

// White with a dark rim and a soft shadow below, so the picture reads on the light platform as
// well as on the room's dark floors. Keeps its own colours: tinting white leaves it as it is.
engine::Image Outlined(const Shape& shape) {
    constexpr Color shadow{0.18f, 0.14f, 0.22f, 0.35f};
    constexpr Color rim{0.30f, 0.25f, 0.35f, 1.0f};
    constexpr Vector2 shadowOffset{0.04f, -0.06f};
    engine::Image image(kSize, kSize, {rim.r, rim.g, rim.b, 0.0f});
    // Layers go from the bottom up, each covering the one before. Subtracting the offset from the
    // point moves the shadow right and down, and the 0.09 and 0.06 grow the shadow and the rim
    // beyond the white shape.
    Paint(
        image, [&](Vector2 p) { return shape(p - shadowOffset) - 0.09f; }, shadow);
    Paint(
        image, [&](Vector2 p) { return shape(p) - 0.06f; }, rim);
    Paint(image, shape, kWhite);
    return image;
}

engine::Image Coin() {
    constexpr Color rim{0.85f, 0.56f, 0.1f, 1.0f};
    constexpr Color face{1.0f, 0.79f, 0.2f, 1.0f};
    constexpr Color engraving{0.92f, 0.64f, 0.14f, 1.0f};
    constexpr Color emboss{1.0f, 0.9f, 0.48f, 1.0f};
    constexpr Color shine{1.0f, 0.96f, 0.78f, 1.0f};
    engine::Image image(kSize, kSize, {rim.r, rim.g, rim.b, 0.0f});
    Paint(
        image,
        [](Vector2 p) {
            return Disc(p, {0.0f, 0.0f}, 0.94f);
        },
        rim);
    // Smaller than the rim's disc, the face leaves a band from 0.78 to 0.94 uncovered; the shine
    // painted last runs along its middle, at 0.86.
    Paint(
        image,
        [](Vector2 p) {
            return Disc(p, {0.0f, 0.0f}, 0.78f);
        },
        face);
    Paint(
        image, [](Vector2 p) { return std::abs(glm::length(p) - 0.64f) - 0.035f; }, engraving);
    Paint(
        image,
        [](Vector2 p) {
            static const std::vector<Vector2> points = StarPoints({0.0f, -0.04f}, 0.4f, 0.18f);
            return Polygon(p, points);
        },
        emboss);
    Paint(
        image, [](Vector2 p) { return Arc(p, 0.86f, 0.035f, kPi * 0.58f, kPi * 0.3f); }, shine);
    return image;
}

engine::Image Draw(UiArt::Picture picture) {
    using Picture = UiArt::Picture;
    switch (picture) {
        case Picture::Circle:
            return Tintable([](Vector2 p) { return Disc(p, {0.0f, 0.0f}, 0.94f); });
        case Picture::Ring:
            // The distance to a circle of radius 0.8, thickened by 0.13 each way, gives a ring
            // from 0.67 to 0.93.
            return Tintable([](Vector2 p) { return std::abs(glm::length(p) - 0.8f) - 0.13f; });
        case Picture::RoundedPanel:
            return Tintable([](Vector2 p) { return Box(p, {0.0f, 0.0f}, {0.97f, 0.97f}, 0.42f); });
        case Picture::Coin:
            return Coin();
        case Picture::Star:
            return Tintable(Star);
        case Picture::StarOutline:
            // A band from 0.14 inside the star's edge up to the edge itself, so the outline and
            // the filled star share the same outer contour.
            return Tintable([](Vector2 p) { return std::abs(Star(p) + 0.07f) - 0.07f; });
        case Picture::Lock:
            return Tintable(Lock);
        case Picture::Finger:
            return Outlined(Finger);
        case Picture::Hand:
            return Outlined(Hand);
        case Picture::Rotation:
            return Tintable(Rotation);
        case Picture::Gear:
            return Tintable(Gear);
        case Picture::Restart:
            return Tintable(Restart);
        case Picture::Share:
            return Tintable(Share);
        case Picture::House:
            return Tintable(House);
    }
    return engine::Image(kSize, kSize);
}

// Looked up by the picture's number, so the order has to follow the enumeration.
constexpr std::array<const char*, kPictureCount> kNames{
    "Circle", "Ring", "RoundedPanel", "Coin", "Star",    "StarOutline", "Lock",
    "Finger", "Hand", "Rotation",     "Gear", "Restart", "Share",       "House"};

// The panel's rounded corners lie within a quarter of the picture from each edge; they stay
// round however the panel is stretched.
std::shared_ptr<const engine::Sprite> MakeSprite(UiArt::Picture picture) {
    const auto index = static_cast<std::size_t>(picture);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = kNames.at(index);
    sprite->texture = std::make_shared<const engine::Image>(Draw(picture));
    // A quarter of 128 is 32 pixels. The corner's rounding and the panel's margin take 0.42 + 0.03
    // units, 28.8 pixels, and so fit inside the border.
    if (picture == UiArt::Picture::RoundedPanel) sprite->border = engine::Vector4{kSize / 4.0f};
    return sprite;
}

struct Cache {
    std::array<std::shared_ptr<const engine::Sprite>, kPictureCount> sprites;
    // Pictures still being painted by PaintAhead's workers; main-thread only, like the rest.
    std::array<std::future<std::shared_ptr<const engine::Sprite>>, kPictureCount> painting;
    std::shared_ptr<const engine::SpriteSet> inlineSprites;
};

Cache& CurrentCache() {
    return engine::Application::Current().Statics<Cache>();
}

}  // namespace

// An optional head start for Get. On Emscripten it does nothing, and each picture is painted when
// first asked for.
void UiArt::PaintAhead() {
#ifndef __EMSCRIPTEN__
    Cache& cache = CurrentCache();
    for (std::size_t index = 0; index < cache.sprites.size(); ++index) {
        // Pictures finished or under way are passed over, so a repeated call paints nothing twice.
        if (cache.sprites[index] || cache.painting[index].valid()) continue;
        // A worker receives only the picture's number and returns a finished sprite without
        // touching the cache, which therefore needs no lock. Destroying such a future waits for
        // its worker.
        cache.painting[index] =
            std::async(std::launch::async, MakeSprite, static_cast<Picture>(index));
    }
#endif
}

std::shared_ptr<const engine::Sprite> UiArt::Get(Picture picture) {
    const auto index = static_cast<std::size_t>(picture);
    Cache& cache = CurrentCache();
    std::shared_ptr<const engine::Sprite>& slot = cache.sprites.at(index);
    if (!slot) {
        std::future<std::shared_ptr<const engine::Sprite>>& painting = cache.painting.at(index);
        // Taking the worker's result blocks until it is done and leaves the future empty; the
        // filled slot answers later calls.
        slot = painting.valid() ? painting.get() : MakeSprite(picture);
    }
    return slot;
}

std::shared_ptr<const engine::SpriteSet> UiArt::InlineSprites() {
    std::shared_ptr<const engine::SpriteSet>& slot = CurrentCache().inlineSprites;
    if (!slot) {
        // The cached sprite is shared and constant, so the icon gets a copy that can carry its own
        // name; the texture pointer is copied, not the pixels.
        auto coinIcon = std::make_shared<engine::Sprite>(*Get(Picture::Coin));
        coinIcon->name = "coinIcon";
        auto sprites = std::make_shared<engine::SpriteSet>();
        sprites->Add(std::move(coinIcon));
        slot = std::move(sprites);
    }
    return slot;
}

}  // namespace game
