/*
 * Turns levels into text codes and back and checks that nothing is lost on the way and that bad
 * input is refused with a readable reason. The usual path is a shipped id to a LevelDraft, the
 * draft to a code, and the code decoded against a content database to a draft again. Tests for
 * refusals start from the same good draft or code and alter a copy. Encoding, decoding and opening
 * report failure through an error string beside an empty result. The last test opens codes as
 * levels, where a code that can be written may still be refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/Content/LevelCode.h"
#include "game/Content/LevelDraft.h"
#include "game/InGame/Levels/SharedLevel.h"
#include "tests/game/Content/ShippedContent.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

nlohmann::json ReadJson(const std::string& file) {
    // A file that cannot be opened leaves nothing to parse, so parse throws and the calling test
    // fails.
    std::ifstream in(std::string(NOOK_CONTENT_DIR) + "/" + file);
    return nlohmann::json::parse(in);
}

LevelDraft ShippedDraft(const std::string& id) {
    std::optional<LevelDraft> draft = LevelDraft::Of(Shipped().database, id);
    // An ASSERT cannot be used in a function that returns a value. An unknown id is therefore
    // recorded as a failure and the test goes on with an empty draft.
    EXPECT_TRUE(draft.has_value()) << id;
    return draft.value_or(LevelDraft{});
}

std::string CodeOf(const std::string& id) {
    const LevelCode::Encoded encoded = LevelCode::Encode(ShippedDraft(id));
    EXPECT_THAT(encoded.error, IsEmpty()) << id;
    return encoded.code;
}

TEST(LevelCode, EveryShippedLevelComesBackFromItsCodeAsItsOwnFiles) {
    // With no levels the loop would check nothing and the test would pass.
    ASSERT_FALSE(Shipped().database.levels.empty());
    for (const auto& [id, level] : Shipped().database.levels) {
        const std::string code = CodeOf(id);
        const LevelCode::Decoded decoded = LevelCode::Decode(code, Shipped().database);
        ASSERT_TRUE(decoded.draft.has_value()) << id << ": " << decoded.error;
        const nlohmann::json levelFile = ReadJson("levels/" + id + ".json");
        const std::string setId = levelFile.at("dataSetOne");
        // Dumping and parsing again gives a plain nlohmann::json, so the comparison is of content,
        // whatever the key order or whitespace.
        EXPECT_EQ(nlohmann::json::parse(decoded.draft->LevelJson(setId).dump()), levelFile) << id;
        EXPECT_EQ(nlohmann::json::parse(decoded.draft->SetJson().dump()),
                  ReadJson("levelsets/" + setId + ".json"))
            << id;
        // One way to write each level: the code of the decoded level is the code itself.
        EXPECT_EQ(LevelCode::Encode(*decoded.draft).code, code) << id;
    }
}

TEST(LevelCode, CodesAreShortAndUrlSafe) {
    for (const auto& [id, level] : Shipped().database.levels) {
        const std::string code = CodeOf(id);
        EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789-_"),
                  std::string::npos)
            << code;
        // The length limit holds only for sets of at most ten items; the character check above
        // covers every level.
        if (level->DataSetOne()->Items().size() <= 10) {
            EXPECT_LT(code.size(), 200u) << id;
        }
    }
}

TEST(LevelCode, ShippedIdsAndSetNamesHashApart) {
    const auto distinct = [](const auto& table) {
        // Equal hashes collapse in the set, so its size matches the table only when no two ids
        // collide: 40 ids with one shared hash would leave 39.
        std::set<std::uint32_t> hashes;
        for (const auto& [id, asset] : table) hashes.insert(LevelCode::IdHash(id));
        return hashes.size() == table.size();
    };
    EXPECT_TRUE(distinct(Shipped().database.items));
    EXPECT_TRUE(distinct(Shipped().database.rooms));
    // Set names need to differ only within one item, so each item starts with a fresh set of
    // hashes.
    for (const auto& [id, item] : Shipped().database.items) {
        std::set<std::uint32_t> hashes;
        for (const ItemsSet& set : item->ItemsSets())
            hashes.insert(LevelCode::SetHash(set.SetName));
        EXPECT_EQ(hashes.size(), item->ItemsSets().size()) << id;
    }
}

TEST(LevelCode, EveryChangedCharacterIsRefused) {
    const std::string code = CodeOf("level_05");
    // All six characters are allowed in a code, so a refusal cannot come from a forbidden
    // character.
    const std::string alphabet = "A9_-z0";
    for (std::size_t at = 0; at < code.size(); ++at) {
        for (const char c : alphabet) {
            // Putting the same character back would leave the code valid.
            if (code[at] == c) continue;
            std::string changed = code;
            changed[at] = c;
            const LevelCode::Decoded decoded = LevelCode::Decode(changed, Shipped().database);
            EXPECT_FALSE(decoded.draft.has_value()) << changed;
            EXPECT_THAT(decoded.error, HasSubstr("level code")) << changed;
        }
    }
}

TEST(LevelCode, RefusalsSayWhy) {
    const std::string code = CodeOf("level_05");
    struct Case {
        std::string code;
        std::string says;
    };
    // The first character carries the version, hence "newer version" for a leading 2. The star
    // replaces the character at index 20, and the message counts from one, so it names position
    // 21.
    const std::vector<Case> cases{
        {"", "empty"},
        {"2" + code.substr(1), "newer version"},
        {code.substr(0, code.size() - 1), "damaged"},
        {code.substr(0, 6), "damaged"},
        {code + "A", "damaged"},
        {code.substr(0, 20) + "*" + code.substr(21), "\"*\" at position 21"},
        {"x" + code, "damaged"},
    };
    for (const Case& c : cases) {
        const LevelCode::Decoded decoded = LevelCode::Decode(c.code, Shipped().database);
        EXPECT_FALSE(decoded.draft.has_value()) << c.code;
        EXPECT_THAT(decoded.error, HasSubstr(c.says)) << c.code;
    }
}

TEST(LevelCode, TakesTheWholeLink) {
    const std::string code = CodeOf("level_05");
    const LevelCode::Decoded decoded =
        LevelCode::Decode("https://example.org/nook/#level=" + code, Shipped().database);
    ASSERT_TRUE(decoded.draft.has_value()) << decoded.error;
    EXPECT_EQ(*decoded.draft, *LevelCode::Decode(code, Shipped().database).draft);
}

TEST(LevelCode, ContentThisBuildLacksIsNamedAsSuch) {
    LevelDraft draft = ShippedDraft("level_05");
    ContentDatabase without = Shipped().database;
    // Encoding needs only the draft, so the code can still name an item that this copy of the
    // database has lost. Index 1 is reported as item 2.
    without.items.erase(draft.items[1].itemId);
    const std::string code = LevelCode::Encode(draft).code;
    EXPECT_THAT(
        LevelCode::Decode(code, without).error,
        HasSubstr("item 2 of the level is a piece of furniture this version does not have"));
    // Starting from a full copy again leaves the room as the only thing missing.
    without = Shipped().database;
    without.rooms.erase(draft.roomId);
    EXPECT_THAT(LevelCode::Decode(code, without).error, HasSubstr("room this version does not"));
}

TEST(LevelCode, LevelsItCannotCarryAreRefusedWhenEncoding) {
    const LevelDraft good = ShippedDraft("level_05");
    LevelDraft noName = good;
    noName.name.clear();
    LevelDraft badText = good;
    // The byte C3 opens a two-byte UTF-8 character that never gets its second byte.
    badText.name = "Bad\xC3";
    LevelDraft offPlatform = good;
    offPlatform.storage[0].x = 3.0f;
    LevelDraft missingPosition = good;
    missingPosition.storage.pop_back();
    for (const LevelDraft& draft : {noName, badText, offPlatform, missingPosition}) {
        const LevelCode::Encoded encoded = LevelCode::Encode(draft);
        EXPECT_THAT(encoded.code, IsEmpty());
        EXPECT_THAT(encoded.error, ::testing::Not(IsEmpty()));
    }
}

TEST(SharedLevel, PlaysForNoCoinsAndRefusesWhatCannotBeWon) {
    const SharedLevel shared = SharedLevel::Open(CodeOf("level_05"), Shipped().database);
    // Stops here on null, because the next checks dereference the level.
    ASSERT_NE(shared.level, nullptr) << shared.error;
    EXPECT_EQ(shared.level->Reward(), 0);
    EXPECT_EQ(shared.level->LevelName(), Shipped().database.levels.at("level_05")->LevelName());

    // The tiny room has six floor cells under a free wall and seven bookshelves to stand there:
    // enough free cells, too few places.
    LevelDraft crowded = ShippedDraft("level_01");
    crowded.roomId = "room_tiny";
    crowded.items.assign(7, {"bookshelf", ""});
    crowded.storage.clear();
    // Lays the seven shelves on a grid 0.8 apart, so no two share a position. Slot 5 gives 5 % 3 -
    // 1 = 1 and 5 / 3 - 1 = 0, which is x 0.8 and z 0.
    for (int slot = 0; slot < 7; ++slot)
        crowded.storage.push_back({0.8f * static_cast<float>(slot % 3 - 1), 0.0f,
                                   0.8f * static_cast<float>(slot / 3 - 1)});
    const SharedLevel refused =
        SharedLevel::Open(LevelCode::Encode(crowded).code, Shipped().database);
    EXPECT_EQ(refused.level, nullptr);
    EXPECT_THAT(refused.error, HasSubstr("cannot be finished: Bookshelf"));

    LevelDraft stacked = ShippedDraft("level_05");
    // Two items now share one storage position; encoding does not have to object, but opening
    // must.
    stacked.storage[1] = stacked.storage[0];
    const SharedLevel overlapping =
        SharedLevel::Open(LevelCode::Encode(stacked).code, Shipped().database);
    EXPECT_EQ(overlapping.level, nullptr);
    EXPECT_THAT(overlapping.error, HasSubstr("overlaps"));
}

}  // namespace
}  // namespace game
