/*
 * Checks how RichText::Parse turns a markup string into an ordered list of runs. Each table row
 * gives a markup and the runs it should yield, built with small helpers, and one parameterised
 * test compares the two lists. The rows cover bold and sprite tags first, then input that has to
 * survive as text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "tests/CaseName.h"

namespace engine {
// Failures name the runs instead of dumping their bytes.
void PrintTo(const RichText::Run& run, std::ostream* out) {
    *out << (run.IsSprite() ? "sprite " + run.spriteName : "'" + run.text + "'")
         << (run.bold ? " bold" : "");
}
}  // namespace engine

namespace {

using Run = engine::RichText::Run;

Run Plain(std::string text) {
    return {std::move(text), false, {}};
}
Run Bold(std::string text) {
    return {std::move(text), true, {}};
}
// A sprite run has a name and no text. It still carries the bold flag, because a sprite inside a
// bold tag is expected to be marked bold.
Run SpriteRun(std::string name, bool bold = false) {
    return {{}, bold, std::move(name)};
}

struct ParseCase {
    std::string name;
    std::string markup;
    std::vector<Run> expected;
    friend void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }
};

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoRunsAndSprites) {
    EXPECT_EQ(engine::RichText::Parse(GetParam().markup), GetParam().expected);
}

// Neighbouring text of the same weight is expected as one run. In the nested case the depth goes
// 1, 2, 1, 0, so the inner close does not end the bold and "abc" comes out whole before the plain
// "d".
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    testing::Values(
        ParseCase{"PlainText", "Level 12", {Plain("Level 12")}},
        ParseCase{"RewardLabel",
                  "<b>25</b> <sprite name=\"coinIcon\">",
                  {Bold("25"), Plain(" "), SpriteRun("coinIcon")}},
        ParseCase{"SpriteQuotesSingleOrNone",
                  "<sprite name='a'><sprite name=b>",
                  {SpriteRun("a"), SpriteRun("b")}},
        ParseCase{"SpriteInsideBold",
                  "<b>x<sprite name=\"s\">y</b>",
                  {Bold("x"), SpriteRun("s", true), Bold("y")}},
        ParseCase{"NestedBoldCountsDepth", "<b>a<b>b</b>c</b>d", {Bold("abc"), Plain("d")}},
        ParseCase{"StrayCloseIsIgnored", "a</b>b", {Plain("ab")}},
        ParseCase{"UnclosedBoldRunsToTheEnd", "<b>all", {Bold("all")}},
        ParseCase{"UnknownTagStaysText", "<i>x</i>", {Plain("<i>x</i>")}},
        ParseCase{"MalformedSpriteStaysText", "<sprite name=\"a>z", {Plain("<sprite name=\"a>z")}},
        ParseCase{"LoneBracketsStayText", "1 < 2 > 0 <", {Plain("1 < 2 > 0 <")}},
        ParseCase{"UnicodeIsKept", "<b>Привет</b>", {Bold("Привет")}}),
    CaseName());

}  // namespace
