/*
 * Checks that materials built from a small hand-made table carry the table's values into shader
 * properties, and that the generated pattern pictures are pale enough to be tinted. The two
 * library tests each build their own library from the same three entries, so nothing one test
 * builds is left for the other. The picture test needs no library: it asks the generator for each
 * pattern directly and scans its pixels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "game/Looks/MaterialLibrary.h"
#include "game/Looks/PatternTexture.h"

namespace game {
namespace {

using engine::Color;
using engine::Shader;

MaterialLibrary Library() {
    MaterialLibrary::Table table;
    table.emplace("oak_floor",
                  std::make_shared<const MaterialData>(MaterialData{"RoomSurface",
                                                                    {0.5f, 0.3f, 0.2f, 1.0f},
                                                                    {0.8f, 0.8f, 0.7f, 1.0f},
                                                                    SurfacePattern::Planks,
                                                                    2.0f}));
    // Pattern and scale are left to their defaults here, and "trim" leaves out the second colour
    // too. The tests count on the default pattern giving no texture.
    table.emplace("plain_wall",
                  std::make_shared<const MaterialData>(MaterialData{
                      "RoomSurface", {0.9f, 0.9f, 0.9f, 1.0f}, {0.8f, 0.8f, 0.7f, 1.0f}}));
    table.emplace("trim", std::make_shared<const MaterialData>(
                              MaterialData{"Lit", {1.0f, 1.0f, 0.9f, 1.0f}}));
    return MaterialLibrary(std::move(table));
}

TEST(MaterialLibrary, BuildsEachAuthoredMaterialOnceWithItsValues) {
    MaterialLibrary library = Library();
    const auto floor = library.Get("oak_floor");
    ASSERT_NE(floor, nullptr);
    // This compares pointers, not values: a second lookup must return the very same object.
    EXPECT_EQ(library.Get("oak_floor"), floor) << "materials are shared like content";
    EXPECT_EQ(floor->Name(), "oak_floor");
    EXPECT_EQ(floor->GetShader().Name(), "RoomSurface");
    EXPECT_EQ(floor->GetColor(), (Color{0.5f, 0.3f, 0.2f, 1.0f}));
    EXPECT_EQ(floor->GetColor("_BaseColor"), (Color{0.8f, 0.8f, 0.7f, 1.0f}));
    EXPECT_FLOAT_EQ(floor->GetFloat("_PatternScale"), 2.0f);
    EXPECT_FLOAT_EQ(floor->GetFloat("_Dissolve"), 0.0f);
    EXPECT_NE(floor->GetTexture(Shader::PropertyToID("_MainTex")), nullptr);
    // Without a pattern the shader samples white: the paint is the colour alone.
    EXPECT_EQ(library.Get("plain_wall")->GetTexture(Shader::PropertyToID("_MainTex")), nullptr);

    const auto trim = library.Get("trim");
    EXPECT_EQ(trim->GetShader().Name(), "Lit");
    EXPECT_EQ(trim->GetColor(), (Color{1.0f, 1.0f, 0.9f, 1.0f}));
}

TEST(MaterialLibrary, AnUnknownIdGivesNoMaterialAndAnError) {
    MaterialLibrary library = Library();
    // The capture has to exist before the failing lookup, because it is asked afterwards for the
    // line which that lookup logged.
    engine::LogCapture log;
    EXPECT_EQ(library.Get("marble"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No material \"marble\""));
}

// A pattern only shades the colour the player picked: light greys, and something to see.
TEST(PatternTexture, EveryPatternIsALightGreyPictureWithSomethingOnIt) {
    for (const SurfacePattern pattern :
         {SurfacePattern::Planks, SurfacePattern::Tiles, SurfacePattern::Stripes,
          SurfacePattern::Dots, SurfacePattern::Checks}) {
        SCOPED_TRACE(static_cast<int>(pattern));
        const auto image = PatternTexture::Make(pattern);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->Width(), PatternTexture::kSize);
        // Each bound starts at the far end of the range, so the first pixel replaces both.
        float darkest = 1.0f;
        float lightest = 0.0f;
        for (int y = 0; y < image->Height(); ++y) {
            for (int x = 0; x < image->Width(); ++x) {
                const Color pixel = image->GetPixel(x, y);
                // Equal channels mean the picture adds no tint of its own. The assertion ends the
                // test at the first coloured pixel instead of reporting thousands.
                ASSERT_EQ(pixel.r, pixel.g);
                ASSERT_EQ(pixel.r, pixel.b);
                darkest = std::min(darkest, pixel.r);
                lightest = std::max(lightest, pixel.r);
            }
        }
        // Greys from 0.7 to 0.9 pass both checks; an even 0.9 all over fails the second, with a
        // spread of 0.
        EXPECT_GE(darkest, 0.55f);
        EXPECT_GE(lightest - darkest, 0.1f);
    }
    EXPECT_EQ(PatternTexture::Make(SurfacePattern::None), nullptr);
}

}  // namespace
}  // namespace game
