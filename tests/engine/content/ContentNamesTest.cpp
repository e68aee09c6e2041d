/*
 * Pins down the edges of three small text checks: which strings are content ids, when two names
 * are equal apart from case, and what counts as ASCII.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/content/ContentNames.h"

namespace {

TEST(IsContentId, AcceptsOnlyLowercaseSnake) {
    // Digits and underscores are fine after the first letter, even at the end, but an id cannot
    // start with either.
    for (const std::string_view id : {"sofa", "corner_sofa", "level_01", "a", "x_"}) {
        EXPECT_TRUE(engine::IsContentId(id)) << id;
    }
    for (const std::string_view id :
         {"", "Sofa", "corner-sofa", "corner sofa", "01_level", "_sofa", "sofa.json", "sofá"}) {
        EXPECT_FALSE(engine::IsContentId(id)) << id;
    }
}

TEST(NamesEqualIgnoringCase, FoldsAsciiLettersOnly) {
    EXPECT_TRUE(engine::NamesEqualIgnoringCase("Modern", "mODERN"));
    EXPECT_TRUE(engine::NamesEqualIgnoringCase("", ""));
    EXPECT_TRUE(engine::NamesEqualIgnoringCase("Set_01", "SET_01"));
    EXPECT_FALSE(engine::NamesEqualIgnoringCase("Modern", "Modern "));
    EXPECT_FALSE(engine::NamesEqualIgnoringCase("Modern", "Moder"));
    // '@' and '`' sit next to the letters; a fold by bit tricks would merge them with others.
    EXPECT_FALSE(engine::NamesEqualIgnoringCase("@", "`"));
    // These codes differ by 32, just as 'A' and 'a' do, yet they are not letters.
    EXPECT_FALSE(engine::NamesEqualIgnoringCase("[", "{"));
}

TEST(IsAscii, RejectsBytesBeyondSevenBits) {
    EXPECT_TRUE(engine::IsAscii("Norse01 ~"));
    // The umlaut is stored as bytes above 127.
    EXPECT_FALSE(engine::IsAscii("Käse"));
}

}  // namespace
