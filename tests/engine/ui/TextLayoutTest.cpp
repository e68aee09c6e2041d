/*
 * Checks how TextLayout breaks, aligns and shrinks parsed markup, using real font files. The
 * fixture loads two faces and one sprite, and its Lay helper runs the path from markup through
 * RichText::Parse to TextLayout::Build. Rectangles are mostly sized from text measured with the
 * same fonts, so the cases depend on relative widths instead of fixed numbers. LineTexts turns the
 * resulting glyphs back into strings for comparison. The last tests cover a sprite name that is
 * not in the set and a font file that does not exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteSet.h"
#include "engine/ui/TextLayout.h"
#include "tests/CaseName.h"

namespace {

using engine::RichText;
using engine::TextLayout;

// Measuring and laying out must use the same size, or a width taken from one text would say
// nothing about another. The shrinking tests allow half of it, 20, as the smallest size.
constexpr float kFontSize = 40.0f;

// Owns the fonts and sprites, while the layout settings get plain pointers to them. A font that
// fails to load leaves a null pointer here, which is why the tests assert on the fonts before
// using them.
struct Fonts {
    std::shared_ptr<engine::Font> regular{
        engine::Font::Load(NOOK_FONT_DIR "/Comfortaa-Regular.ttf")};
    std::shared_ptr<engine::Font> bold{engine::Font::Load(NOOK_FONT_DIR "/Comfortaa-Bold.ttf")};
    engine::SpriteSet sprites;

    Fonts() {
        auto coin = std::make_shared<engine::Sprite>();
        coin->name = "coin";
        coin->worldSize = {2.0f, 1.0f};
        sprites.Add(coin);
    }

    // With minFontSize left at 0 the text is expected to keep its full size, so a word that is too
    // long gets split. The fitting tests pass a positive minimum to allow shrinking first.
    [[nodiscard]] TextLayout Lay(const std::string& markup, engine::Vector2 size, bool wrap = true,
                                 float minFontSize = 0.0f) const {
        TextLayout::Settings settings;
        settings.minFontSize = minFontSize;
        settings.regular = regular.get();
        settings.bold = bold.get();
        settings.sprites = &sprites;
        settings.fontSize = kFontSize;
        settings.size = size;
        settings.wrap = wrap;
        return TextLayout::Build(RichText::Parse(markup), settings);
    }
    // Width of the markup set on one line.
    [[nodiscard]] float Width(const std::string& markup) const {
        // Wrapping is off, so the zero-sized rectangle does not limit the line. The call to at(0)
        // throws if the layout has no lines, instead of reading past the end.
        return Lay(markup, {0.0f, 0.0f}, false).Lines().at(0).width;
    }
};

// Each line as text, inline sprites as [name].
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> texts;
    for (const TextLayout::Line& line : layout.Lines()) {
        std::string text;
        // A line holds no glyphs of its own: first and count select a range in the layout's shared
        // glyph list. With first 4 and count 3 the loop reads glyphs 4, 5 and 6.
        for (std::size_t i = line.first; i < line.first + line.count; ++i) {
            const TextLayout::Glyph& glyph = layout.Glyphs()[i];
            if (glyph.sprite != nullptr) {
                text += "[" + glyph.sprite->name + "]";
            } else {
                text += static_cast<char>(glyph.codepoint);  // the cases are ASCII
            }
        }
        texts.push_back(text);
    }
    return texts;
}

// The slack decides which side of a fit the case is on. Plus 0.5 makes the reference text just
// fit, and minus 0.5 makes it just too wide.
struct BreakCase {
    std::string name;
    std::string markup;
    std::string widthOf;  // the rectangle is as wide as this on one line, plus slack
    float slack;
    std::vector<std::string> lines;
    friend void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }
};

class TextLineBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(TextLineBreaks, BreakWhereTheRectangleEnds) {
    const Fonts fonts;
    // The reference width is measured with these fonts, so a missing file has to stop the test
    // before the next lines.
    ASSERT_TRUE(fonts.regular && fonts.bold);
    const BreakCase& c = GetParam();
    const float width = fonts.Width(c.widthOf) + c.slack;
    const TextLayout layout = fonts.Lay(c.markup, {width, 500.0f});
    EXPECT_EQ(LineTexts(layout), c.lines);
    // Matching text alone would not show that the lines fit, so their widths are checked too, with
    // a small tolerance for float rounding.
    for (const TextLayout::Line& line : layout.Lines()) EXPECT_LE(line.width, width + 1e-3f);
}

// "one two three" in the width of "one two" plus 0.5 keeps two words on the first line; at minus
// 0.5 even those two no longer fit, and each word gets its own line. In the bold case the
// rectangle fits three regular digits but not three bold ones, so the text splits as "11" and "1".
// It would stay on one line if bold text were measured with the regular face.
INSTANTIATE_TEST_SUITE_P(
    Wrapping, TextLineBreaks,
    testing::Values(
        BreakCase{"FitsOnOneLine", "one two", "one two", 0.5f, {"one two"}},
        BreakCase{"WordMovesDown", "one two three", "one two", 0.5f, {"one two", "three"}},
        BreakCase{"EveryWordOnItsOwn", "one two three", "one two", -0.5f, {"one", "two", "three"}},
        BreakCase{"NewlineAlwaysBreaks", "a\nb c", "a b c", 10.0f, {"a", "b c"}},
        BreakCase{"LongWordBreaksBetweenLetters", "abcdefghij", "abcde", 0.5f, {"abcde", "fghij"}},
        // Comfortaa's bold digits are a little wider than its regular ones.
        BreakCase{"BoldIsMeasuredInTheBoldFace", "<b>111</b>", "111", 0.5f, {"11", "1"}},
        BreakCase{"SpriteIsPartOfItsWord",
                  "aa 25<sprite name=\"coin\">",
                  "25<sprite name=\"coin\">",
                  0.5f,
                  {"aa", "25[coin]"}}),
    CaseName());

// Uses a rectangle much larger than the text, so that only the alignment decides where the lines
// end up.
TEST(TextLayout, AlignmentPlacesLinesInTheRectangle) {
    const Fonts fonts;
    ASSERT_TRUE(fonts.regular);
    const engine::Vector2 size{1000.0f, 300.0f};
    // No bold face or sprite set is given, since this markup uses neither.
    TextLayout::Settings settings;
    settings.regular = fonts.regular.get();
    settings.fontSize = kFontSize;
    settings.size = size;
    settings.horizontal = TextLayout::HorizontalAlignment::Right;
    settings.vertical = TextLayout::VerticalAlignment::Bottom;
    const TextLayout layout = TextLayout::Build(RichText::Parse("first\nlast line"), settings);
    ASSERT_EQ(layout.Lines().size(), 2u);

    // The line's last glyph is at first + count - 1, which is valid only for a line that is not
    // empty. Its pen position plus its advance is the right edge of the text.
    const TextLayout::Line& last = layout.Lines()[1];
    const TextLayout::Glyph& end = layout.Glyphs()[last.first + last.count - 1];
    EXPECT_NEAR(end.pen.x + end.advance, size.x, 1e-3f) << "right-aligned";
    // Bottom-aligned: the last line's descent touches the bottom edge (y = -height).
    EXPECT_NEAR(last.baseline + fonts.regular->Descent(kFontSize), -size.y, 1e-3f);
    // The y axis points up and the rectangle runs from 0 down to -300, so the first line has the
    // larger baseline and the difference is one positive line height.
    EXPECT_NEAR(layout.Lines()[0].baseline - last.baseline, fonts.regular->LineHeight(kFontSize),
                1e-3f);
}

// The share and the height are chosen so that either the width or the height is what forces the
// text to shrink, or neither does.
struct FitCase {
    std::string name;
    std::string markup;
    std::string widthOf;  // the rectangle is this share of this text's one-line width
    float widthShare;
    float height;
    bool wrap;
    std::vector<std::string> lines;
    bool shrinks;
    friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }
};

class TextShrinksToFit : public testing::TestWithParam<FitCase> {};

// With room to shrink to half the size, text breaks only at spaces and stays in its rectangle.
TEST_P(TextShrinksToFit, KeepsWordsWholeAndStaysInside) {
    const Fonts fonts;
    ASSERT_TRUE(fonts.regular && fonts.bold);
    const FitCase& c = GetParam();
    const engine::Vector2 size{fonts.Width(c.widthOf) * c.widthShare, c.height};
    // The minimum of 20 leaves room for each case in the table to fit without splitting a word.
    const TextLayout layout = fonts.Lay(c.markup, size, c.wrap, kFontSize / 2.0f);
    EXPECT_EQ(LineTexts(layout), c.lines);
    EXPECT_EQ(layout.FontSize() < kFontSize, c.shrinks) << layout.FontSize();
    EXPECT_GE(layout.FontSize(), kFontSize / 2.0f);
    // The tolerance grows with the font size: at 40 it is 0.04 units on each side of the
    // rectangle.
    const float slack = 1e-3f * kFontSize;
    EXPECT_GE(layout.BoxMin().x, -slack);
    EXPECT_LE(layout.BoxMax().x, size.x + slack);
    EXPECT_LE(layout.BoxMax().y, slack);
    EXPECT_GE(layout.BoxMin().y, -size.y - slack);
    if (c.shrinks) {
        // The largest size that fits: the text nearly fills the rectangle one way.
        const engine::Vector2 box = layout.BoxMax() - layout.BoxMin();
        // Being inside the rectangle is not enough, since a far too small text would pass that as
        // well. The tighter direction has to be more than 97% filled: a box of 98 x 40 in a
        // rectangle of 100 x 200 gives max(0.98, 0.2) and passes.
        EXPECT_GT(std::max(box.x / size.x, box.y / size.y), 0.97f);
    }
}

// A rectangle of 0.7 times the width of "granted" needs a size of roughly 40 * 0.7 = 28, and
// unwrapped text at a share of 0.8 roughly 32; both lie above the minimum of 20. The height of 30
// is too low for a line at size 40, so that case shrinks although its width would fit.
INSTANTIATE_TEST_SUITE_P(Fitting, TextShrinksToFit,
                         testing::Values(FitCase{"FitsAsItIs",
                                                 "Reward granted",
                                                 "Reward granted",
                                                 1.1f,
                                                 200.0f,
                                                 true,
                                                 {"Reward granted"},
                                                 false},
                                         FitCase{"WrapsAtTheSpaceBeforeShrinking",
                                                 "Reward granted",
                                                 "granted",
                                                 1.05f,
                                                 200.0f,
                                                 true,
                                                 {"Reward", "granted"},
                                                 false},
                                         FitCase{"ShrinksRatherThanSplitAWord",
                                                 "Reward granted",
                                                 "granted",
                                                 0.7f,
                                                 200.0f,
                                                 true,
                                                 {"Reward", "granted"},
                                                 true},
                                         FitCase{"ShrinksWhenTheLineIsTooTall",
                                                 "Reward granted",
                                                 "Reward granted",
                                                 1.1f,
                                                 30.0f,
                                                 false,
                                                 {"Reward granted"},
                                                 true},
                                         FitCase{"UnwrappedTextShrinksToItsWidth",
                                                 "Not enough coins",
                                                 "Not enough coins",
                                                 0.8f,
                                                 200.0f,
                                                 false,
                                                 {"Not enough coins"},
                                                 true}),
                         [](const testing::TestParamInfo<FitCase>& param) {
                             // GoogleTest builds the test name from this, so case names have to be
                             // unique and free of spaces and punctuation.
                             return param.param.name;
                         });

TEST(TextLayout, AWordTooWideEvenAtTheSmallestSizeBreaksThere) {
    const Fonts fonts;
    ASSERT_TRUE(fonts.regular);
    // Half the width of "abcde" at size 40 is about its width at size 20, and the extra 0.5 lets
    // it just fit there. The ten-letter word is about twice as wide, so shrinking alone cannot
    // save it.
    const float width = fonts.Width("abcde") * 0.5f + 0.5f;
    const TextLayout layout = fonts.Lay("abcdefghij", {width, 500.0f}, true, kFontSize / 2.0f);
    EXPECT_FLOAT_EQ(layout.FontSize(), kFontSize / 2.0f);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"abcde", "fghij"}));
}

TEST(TextLayout, MissingSpriteIsLeftOutWithAWarning) {
    const Fonts fonts;
    ASSERT_TRUE(fonts.regular);
    // The capture has to exist before the layout is built, since that is when the warning is
    // logged. The set holds only "coin", so "gem" cannot be found.
    engine::LogCapture log;
    const TextLayout layout = fonts.Lay("x<sprite name=\"gem\">y", {1000.0f, 100.0f});
    EXPECT_EQ(LineTexts(layout), std::vector<std::string>{"xy"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no sprite named 'gem'"));
}

// A failed load returns null instead of throwing, and the error names the path so that the missing
// file can be found.
TEST(Font, MissingFileIsALoggedError) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/font.ttf"));
}

}  // namespace
