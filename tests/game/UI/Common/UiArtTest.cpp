#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "game/UI/Common/UiArt.h"

namespace game {
namespace {

using engine::Color;

float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The share of the picture's drawn pixels that, laid over `background`, stand out from it.
float StandsOut(const engine::Image& picture, Color background) {
    int drawn = 0;
    int visible = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Color c = picture.GetPixel(x, y);
            if (c.a < 0.5f) continue;
            ++drawn;
            const float over = Luminance(c) * c.a + Luminance(background) * (1.0f - c.a);
            visible += std::abs(over - Luminance(background)) > 0.3f ? 1 : 0;
        }
    }
    return drawn > 0 ? static_cast<float>(visible) / static_cast<float>(drawn) : 0.0f;
}

struct HintCase {
    std::string name;
    UiArt::Picture picture;
};

class HintPictures : public testing::TestWithParam<HintCase> {};

// The hints are drawn white, as the hint colour leaves them; on the cream platform white alone
// would vanish, on a dark floor a dark rim alone would.
TEST_P(HintPictures, ReadOnLightAndDarkBackgrounds) {
    engine::Application app;
    const std::shared_ptr<const engine::Sprite> sprite = UiArt::Get(GetParam().picture);
    ASSERT_TRUE(sprite && sprite->texture);
    const Color platform{0.93f, 0.9f, 0.86f, 1.0f};
    const Color floor{0.3f, 0.3f, 0.32f, 1.0f};
    EXPECT_GT(StandsOut(*sprite->texture, platform), 0.2f) << "on the platform";
    EXPECT_GT(StandsOut(*sprite->texture, floor), 0.2f) << "on a dark floor";
}

INSTANTIATE_TEST_SUITE_P(Tutorial, HintPictures,
                         testing::Values(HintCase{"Hand", UiArt::Picture::Hand},
                                         HintCase{"Finger", UiArt::Picture::Finger}),
                         [](const testing::TestParamInfo<HintCase>& param) {
                             return param.param.name;
                         });

// Its corners lie inside its border, so stretching the middle never bends them.
TEST(RoundedPanelPicture, HasABorderAroundItsCorners) {
    engine::Application app;
    const std::shared_ptr<const engine::Sprite> sprite = UiArt::Get(UiArt::Picture::RoundedPanel);
    ASSERT_TRUE(sprite && sprite->texture);
    const engine::Image& image = *sprite->texture;
    const auto border = static_cast<int>(sprite->border.x);
    ASSERT_GT(border, 0);
    EXPECT_EQ(sprite->border, engine::Vector4(static_cast<float>(border)));
    // Past the border, a row across the middle is all panel: the curve has ended.
    for (int x = border; x < image.Width() - border; ++x) {
        EXPECT_GT(image.GetPixel(x, 1 + image.Height() / 64).a, 0.0f) << x;
    }
    EXPECT_LT(image.GetPixel(1, 1).a, 0.1f) << "the corner is cut round";
}

// Painted ahead on workers, every picture is byte for byte the one painted at first use.
TEST(UiArtPaintAhead, PaintsTheSamePicturesAsFirstUse) {
    constexpr int kPictures = static_cast<int>(UiArt::Picture::House) + 1;
    std::vector<std::shared_ptr<const engine::Sprite>> atFirstUse;
    {
        engine::Application app;
        for (int i = 0; i < kPictures; ++i)
            atFirstUse.push_back(UiArt::Get(static_cast<UiArt::Picture>(i)));
    }
    engine::Application app;
    UiArt::PaintAhead();
    UiArt::PaintAhead();  // a second call starts nothing new
    for (int i = 0; i < kPictures; ++i) {
        const auto picture = static_cast<UiArt::Picture>(i);
        const std::shared_ptr<const engine::Sprite> ahead = UiArt::Get(picture);
        const engine::Sprite& old = *atFirstUse[static_cast<std::size_t>(i)];
        ASSERT_TRUE(ahead && ahead->texture) << old.name;
        EXPECT_NE(ahead, atFirstUse[static_cast<std::size_t>(i)]) << "a fresh application";
        EXPECT_EQ(ahead->name, old.name);
        EXPECT_EQ(ahead->border, old.border) << old.name;
        EXPECT_EQ(ahead->texture->Width(), old.texture->Width()) << old.name;
        EXPECT_EQ(ahead->texture->Pixels(), old.texture->Pixels()) << old.name;
        EXPECT_EQ(UiArt::Get(picture), ahead) << "painted once, then shared";
    }
}

}  // namespace
}  // namespace game
