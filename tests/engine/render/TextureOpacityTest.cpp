/*
 * Checks whether TextureOpacity can promise that a part of an image, given by two uv corners,
 * reads as fully opaque. One table moves the part around a single see-through texel; the other
 * test draws into an image already asked about and passes input that has no answer. In doubt the
 * expected answer is false.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/TextureOpacity.h"

namespace engine {
namespace {

// An 8 x 8 image, opaque but for the texel at column 6, row 2 (from the top).
std::shared_ptr<Image> OneSeeThroughTexel(float alpha) {
    auto image = std::make_shared<Image>(8, 8, Color{0.3f, 0.6f, 0.9f, 1});
    image->SetPixel(6, 2, {0.3f, 0.6f, 0.9f, alpha});
    return image;
}

TEST(TextureOpacity, TellsWhetherALinearSamplerCanReadASeeThroughTexel) {
    struct Case {
        const char* name;
        Vector2 uvMin;
        Vector2 uvMax;
        bool opaque;
    };
    // One texel in uv. The odd texel spans u 6/8 to 7/8 and v 2/8 to 3/8. A part that ends one
    // texel away from it, at u = 5/8 or v = 4/8, still counts as touching; two texels away, at 4/8
    // or 5/8, it is opaque.
    constexpr float kTexel = 1.0f / 8.0f;
    const Case cases[] = {
        {"the whole image", {0, 0}, {1, 1}, false},
        {"the left half", {0, 0}, {0.5f, 1}, true},
        {"the bottom half", {0, 0.5f}, {1, 1}, false},  // a texel of margin reaches it
        {"the bottom three rows", {0, 5 * kTexel}, {1, 1}, true},
        {"over the texel", {5 * kTexel, 2 * kTexel}, {7 * kTexel, 3 * kTexel}, false},
        {"ending a texel short of it", {0, 0}, {5 * kTexel, 1}, false},  // within the margin
        {"ending three texels short of it", {0, 0}, {3 * kTexel, 1}, true},
        {"flipped, over the texel", {1, 3 * kTexel}, {0, 2 * kTexel}, false},
        {"with the texel in its top-right corner", {0, 4 * kTexel}, {5 * kTexel, 1}, false},
        {"with the texel inside, its corners opaque", {kTexel, kTexel}, {1, 0.5f}, false},
    };
    // Only just short of 1, so treating nearly opaque as opaque would fail.
    const auto image = OneSeeThroughTexel(0.99f);
    TextureOpacity opacity;
    for (const Case& c : cases)
        EXPECT_EQ(opacity.Opaque(image, c.uvMin, c.uvMax), c.opaque) << c.name;
}

TEST(TextureOpacity, FollowsTheImagesChangesAndRefusesWhatItCannotTell) {
    TextureOpacity opacity;
    const auto image = OneSeeThroughTexel(1.0f);
    EXPECT_TRUE(opacity.Opaque(image, {0, 0}, {1, 1}));
    // Same image object and same checker as before, so an answer remembered for the pointer alone
    // would be out of date.
    image->SetPixel(1, 7, {1, 1, 1, 0.5f});
    EXPECT_FALSE(opacity.Opaque(image, {0, 0}, {1, 1})) << "drawn into since";
    EXPECT_FALSE(opacity.Opaque(nullptr, {0, 0}, {1, 1}));
    EXPECT_FALSE(opacity.Opaque(std::make_shared<Image>(), {0, 0}, {1, 1}));
    // This image is opaque throughout, so the refusal comes from the NaN corner alone.
    EXPECT_FALSE(opacity.Opaque(OneSeeThroughTexel(1.0f), {0, 0}, {NAN, 1}));
}

}  // namespace
}  // namespace engine
