#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/InGame/Solver/LevelListRules.h"

namespace game {
namespace {

unsigned Needs(std::initializer_list<Mechanic> mechanics) {
    unsigned bits = 0;
    for (const Mechanic mechanic : mechanics) bits |= Bit(mechanic);
    return bits;
}

// Sixty levels that keep every rule: the first five teach drag, wall item, turn, hole and
// surface; then every level needs turn and hole (surface now and then), decisions rise by a
// tenth a level from 1.6, breathers at 15, 35 and 50 have half a decision, the finale has eight
// items and three mechanics, and eight designs of 700 coins against 100 a level are bought every
// seven levels, the last at 56.
std::vector<ListedLevel> GoodList() {
    std::vector<ListedLevel> levels;
    for (int position = 1; position <= 60; ++position) {
        ListedLevel level;
        level.id = "level_" + std::to_string(position);
        level.items = position == 60 ? 8 : 5;
        level.reward = 100;
        LevelMeasures& m = level.measures;
        m.outcome = SolveOutcome::Solved;
        m.playOuts = 100;
        m.carefulStuckRate = 0.1;
        if (position == 2) m.wallItems = 1;
        if (position == 3) m.needs = Needs({Mechanic::Turn});
        if (position == 4) m.needs = Needs({Mechanic::Hole});
        if (position == 5) m.needs = Needs({Mechanic::Surface});
        if (position >= 6) {
            m.decisions = 1.0 + position / 10.0;
            m.needs = Needs({Mechanic::Turn, Mechanic::Hole});
        }
        if (position == 7 || position == 10 || position == 20 || position == 60)
            m.needs |= Bit(Mechanic::Surface);
        if (position == 15 || position == 35 || position == 50) {
            level.breather = true;
            m.decisions = 0.5;
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

std::vector<DesignPrice> Designs(int count, int cost) {
    std::vector<DesignPrice> designs;
    for (int i = 0; i < count; ++i) designs.push_back({"Design" + std::to_string(i), cost});
    return designs;
}

std::set<std::string> RulesBroken(const std::vector<ListBreach>& breaches) {
    std::set<std::string> rules;
    for (const ListBreach& breach : breaches) rules.insert(breach.rule);
    return rules;
}

TEST(LevelListRules, AListThatKeepsEveryRulePasses) {
    const std::vector<ListBreach> breaches = kLevelListRules.Check(GoodList(), Designs(8, 700));
    for (const ListBreach& breach : breaches)
        ADD_FAILURE() << breach.rule << ": " << breach.message;
}

// Each case breaks one rule of the good list; the check names that rule, at that level, and
// no other.
TEST(LevelListRules, EachRuleNamesTheLevelThatBreaksIt) {
    using Edit = std::function<void(std::vector<ListedLevel>&, std::vector<DesignPrice>&)>;
    struct Case {
        const char* name;
        Edit edit;
        const char* rule;
        std::optional<std::size_t> position;
        const char* text;
    };
    const Case cases[] = {
        {"no wall item at 2", [](auto& l, auto&) { l[1].measures.wallItems = 0; }, "lesson", 1,
         "level_2 at position 2 must teach wall item"},
        {"hole not needed at 4", [](auto& l, auto&) { l[3].measures.needs = 0; }, "lesson", 3,
         "must teach hole: the level can be solved without it"},
        {"turn undecided at 3",
         [](auto& l, auto&) {
             l[2].measures.needs = 0;
             l[2].measures.unsure = Bit(Mechanic::Turn);
         },
         "lesson", 2, "could not decide"},
        {"too few decisions at 6", [](auto& l, auto&) { l[5].measures.decisions = 0.9; },
         "decisions", 5, "level_6 at position 6 has 0.90 decisions"},
        {"two breathers within six",
         [](auto& l, auto&) {
             l[17].breather = true;
             l[17].measures.decisions = 0.5;
         },
         "breathers", 17, "only 3 levels after level_15"},
        {"a breather harder than its neighbours",
         [](auto& l, auto&) { l[34].measures.decisions = 5.0; }, "breather-easier", 34,
         "not below its neighbour level_34"},
        {"surface not needed again",
         [](auto& l, auto&) {
             l[6].measures.needs = Needs({Mechanic::Turn, Mechanic::Hole});
         },
         "needed-again", 4, "surface, taught by level_5 at position 5, is needed by none"},
        {"one mechanic at 33",
         [](auto& l, auto&) { l[32].measures.needs = Needs({Mechanic::Turn}); }, "combined", 32,
         "needs 1 mechanics (turn)"},
        {"surfaces in three levels",
         [](auto& l, auto&) {
             l[9].measures.needs &= ~Bit(Mechanic::Surface);
             l[19].measures.needs &= ~Bit(Mechanic::Surface);
         },
         "mechanic-count", std::nullopt, "surface is needed in 3 levels, at least 4"},
        {"a small finale", [](auto& l, auto&) { l[59].items = 7; }, "finale", 59, "has 7 items"},
        {"a finale of two mechanics",
         [](auto& l, auto&) {
             l[59].measures.needs = Needs({Mechanic::Turn, Mechanic::Hole});
         },
         "finale", 59, "needs 2 mechanics"},
        {"more decisions before the finale", [](auto& l, auto&) { l[58].measures.decisions = 7.5; },
         "finale", 59, "fewer than level_59"},
        {"a flat list",
         [](auto& l, auto&) {
             for (std::size_t i = 5; i < 59; ++i)
                 if (!l[i].breather) l[i].measures.decisions = 2.5;
         },
         "trend", std::nullopt, "rank correlation"},
        {"a steep dip", [](auto& l, auto&) { l[29].measures.decisions = 3.0; }, "rising", 29,
         "level_30 at position 30 has difficulty 3.33, below the 3.68"},
        {"everything bought by 48", [](auto&, auto& d) { d = Designs(8, 600); }, "economy", 47,
         "the last design, Design7, becomes affordable without ads at position 48"},
        {"a long wait", [](auto&, auto& d) { d.back().cost = 2000; }, "economy", std::nullopt,
         "nothing new can be bought without ads from position 50 until design Design7 at "
         "position 69"},
        {"never affordable", [](auto&, auto& d) { d.back().cost = 1'000'000'000; }, "economy",
         std::nullopt, "never becomes affordable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ListedLevel> levels = GoodList();
        std::vector<DesignPrice> designs = Designs(8, 700);
        c.edit(levels, designs);
        const std::vector<ListBreach> breaches = kLevelListRules.Check(levels, designs);
        EXPECT_EQ(RulesBroken(breaches), std::set<std::string>{c.rule});
        ASSERT_FALSE(breaches.empty());
        EXPECT_EQ(breaches.front().position, c.position);
        EXPECT_NE(breaches.front().message.find(c.text), std::string::npos)
            << breaches.front().message;
    }
}

// A short list shows no curve: a fixture or a level being made is held to none of the rules.
TEST(LevelListRules, AListShorterThanTheMinimumIsNotHeldToThem) {
    std::vector<ListedLevel> levels = GoodList();
    levels.resize(kLevelListRules.minimumLevels - 1);
    for (ListedLevel& level : levels) level.measures = {};
    EXPECT_TRUE(kLevelListRules.Check(levels, Designs(8, 1'000'000)).empty());
    levels.resize(kLevelListRules.minimumLevels);
    EXPECT_FALSE(kLevelListRules.Check(levels, Designs(8, 1'000'000)).empty());
}

// After the last level the game plays the list again without its first two, which pay the
// most here. The cheaper design goes first, at position 1; 1995 coins after the second level,
// then 10 a level, buy the other at 23, where a repeat from the first level would have paid 1000
// at 21.
TEST(LevelListRules, PurchasesGoOnInTheRepeatedListWithoutItsFirstTwo) {
    std::vector<ListedLevel> levels(20);
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i].reward = i < 2 ? 1000 : 10;
    const auto purchases =
        LevelListRules::Purchases(levels, std::vector<DesignPrice>{{"Late", 2205}, {"Early", 5}});
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[0].first.name, "Early");
    EXPECT_EQ(purchases[0].second, std::optional<std::size_t>(1));
    EXPECT_EQ(purchases[1].first.name, "Late");
    EXPECT_EQ(purchases[1].second, std::optional<std::size_t>(23));
}

}  // namespace
}  // namespace game
