/*
 * Checks how an item picks its icon and template for a requested set name, and what it falls back
 * to when the name or the icon is missing. Sofa supplies three sets and WithoutSets none, which
 * covers both the fallback and the case where nothing is left to fall back to.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/InGame/Items/ItemData.h"

namespace game {
namespace {

// Three variants; "Norse" has no icon of its own.
ItemData Sofa() {
    // The order matters: Modern comes first, so its icon and template are the expected fallbacks
    // below.
    return ItemData("Sofa", {2, 1, 1}, CanPlaceOptions::Floor, true, true, {}, {},
                    {{"Modern", "sofa_modern", "sofa_modern_icon"},
                     {"Norse", "sofa_norse", ""},
                     {"Retro", "sofa_retro", "sofa_retro_icon"}});
}

ItemData WithoutSets() {
    return ItemData("Ghost", {1, 1, 1}, CanPlaceOptions::Floor, true, true, {}, {}, {});
}

TEST(ItemSetLookup, IconAndTemplateForARequestedVariant) {
    struct Case {
        const char* requested;
        const char* icon;
        const char* prefab;
    };
    const Case cases[] = {
        {"Retro", "sofa_retro_icon", "sofa_retro"},
        {"rEtRo", "sofa_retro_icon", "sofa_retro"},     // letter case does not matter
        {"Norse", "sofa_modern_icon", "sofa_norse"},    // no icon: the first set's icon only
        {"Velvet", "sofa_modern_icon", "sofa_modern"},  // unknown: the first set for both
        {"", "sofa_modern_icon", "sofa_modern"},
        {"Retro ", "sofa_modern_icon", "sofa_modern"},  // no trimming
    };
    const ItemData sofa = Sofa();
    // Icon and template fall back separately: Norse keeps its own template while borrowing the
    // icon of Modern.
    for (const Case& c : cases) {
        EXPECT_EQ(sofa.GetPreviewImageBySetName(c.requested), c.icon) << c.requested;
        // Stops the test on null, because the next line reads through the pointer.
        ASSERT_NE(sofa.FindSet(c.requested), nullptr) << c.requested;
        EXPECT_EQ(sofa.FindSet(c.requested)->ItemPrefab, c.prefab) << c.requested;
    }
}

TEST(ItemSetLookup, MatchingSetHasNoFallback) {
    const ItemData sofa = Sofa();
    // Comparing addresses shows that the result points into the item's own list and is not a copy.
    EXPECT_EQ(sofa.FindMatchingSet("norse"), &sofa.ItemsSets()[1]);
    EXPECT_EQ(sofa.FindMatchingSet("Velvet"), nullptr);
}

TEST(ItemSetLookup, FirstOfTwoMatchingSetsWins) {
    // Black and BLACK both match "black" once letter case is ignored, so only their order decides,
    // and template b is expected.
    const ItemData item("Lamp", {1, 1, 1}, CanPlaceOptions::Floor, true, true, {}, {},
                        {{"Brass", "a", "a_icon"}, {"Black", "b", ""}, {"BLACK", "c", "c_icon"}});
    EXPECT_EQ(item.FindSet("black")->ItemPrefab, "b");
    // The first match has no icon, so the icon comes from the first set, not the later match.
    EXPECT_EQ(item.GetPreviewImageBySetName("black"), "a_icon");
}

TEST(ItemSetLookup, ItemWithoutSetsYieldsNoIconAndNoTemplate) {
    const ItemData ghost = WithoutSets();
    EXPECT_EQ(ghost.DefoultItemPreview(), "");
    EXPECT_EQ(ghost.GetPreviewImageBySetName("Modern"), "");
    // With no first set to fall back to, FindSet gives null, so callers must check the result
    // before using it.
    EXPECT_EQ(ghost.FindSet("Modern"), nullptr);
    EXPECT_EQ(ghost.FindSet(""), nullptr);
}

TEST(ItemSetLookup, DefaultPreviewIsTheFirstSetsIcon) {
    EXPECT_EQ(Sofa().DefoultItemPreview(), "sofa_modern_icon");
}

TEST(ItemData, NameIsTheOnlyWritableProperty) {
    ItemData sofa = Sofa();
    sofa.SetItemName("Couch");
    EXPECT_EQ(sofa.ItemName(), "Couch");
    // Renaming must leave the other data alone; the grid size stands in for it here.
    EXPECT_EQ(sofa.GridSize(), engine::Vector3Int(2, 1, 1));
}

}  // namespace
}  // namespace game
