/*
 * Saves two good levels into a temporary folder, writes three broken ones beside them by hand, and
 * reads the folder back in one call. The good levels must return as equal drafts, and each broken
 * one as an entry without a draft that still carries its id and a reason. Reading before the first
 * save also covers a folder that does not exist.
 */
#include "game/Editor/MyLevelsFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game/Content/ShippedContent.h"
#include "tests/game/Player/SaveDirectory.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Starts from a shipped level so that the draft is complete enough to save; only the name differs.
// Calling it again with the same arguments gives the value to compare a loaded draft with.
LevelDraft Named(const std::string& name, const std::string& shippedLevel = "level_05") {
    LevelDraft draft = *LevelDraft::Of(Shipped().database, shippedLevel);
    draft.name = name;
    return draft;
}

// The parent folder has to exist first, because an ofstream does not create folders and would fail
// without a word.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The list shows what the folder holds, in id order, read as the loader reads it; a level whose
// files are broken is listed by its id with the loader's reason, and the others still load.
TEST(MyLevelsFolder, ReadListsEveryLevelAndABrokenOneWithItsReason) {
    const SaveDirectory data;
    const fs::path folder = data.path / MyLevelsFolder::kFolderName;
    EXPECT_THAT(MyLevelsFolder::Read(folder), IsEmpty()) << "no folder yet";

    ASSERT_THAT(MyLevelsFolder::Save(Named("Sunny Kitchen"), folder, NOOK_CONTENT_DIR).error,
                IsEmpty());
    // Attic is saved after Sunny Kitchen but sorts before it, so a list in order of creation would
    // fail the check on ids.
    ASSERT_THAT(MyLevelsFolder::Save(Named("Attic", "level_02"), folder, NOOK_CONTENT_DIR).error,
                IsEmpty());
    struct Broken {
        std::string id;
        std::string level;  // levels/<id>.json
        std::string set;    // levelsets/<id>.json, none when empty
        std::string reason;
    };
    // Each level breaks at a later stage of loading: the first is not complete JSON, the second
    // parses but names an unknown room, and the third has a sound level file whose set names an
    // unknown item. The reason therefore points to the level file, the room or the set file.
    const Broken broken[] = {
        {"my_cut_short", "{\"levelName\": \"Cut", "", "levels/my_cut_short.json"},
        {"my_no_room",
         R"({"levelName": "No Room", "reward": 0, "lightRotation": [0, 0, 0],
             "roomData": "room_nonesuch", "dataSetOne": "my_no_room"})",
         R"({"items": [{"itemData": "bed"}], "localPositionsOnStorage": [[0, 0, 0]]})",
         "room_nonesuch"},
        {"my_bad_set",
         R"({"levelName": "Bad Set", "reward": 0, "lightRotation": [0, 0, 0],
             "roomData": "room_small", "dataSetOne": "my_bad_set"})",
         R"({"items": [{"itemData": "nonesuch"}], "localPositionsOnStorage": [[0, 0, 0]]})",
         "levelsets/my_bad_set.json"},
    };
    for (const Broken& b : broken) {
        Write(folder / "levels" / (b.id + ".json"), b.level);
        if (!b.set.empty()) Write(folder / "levelsets" / (b.id + ".json"), b.set);
    }

    const std::vector<MyLevelsFolder::Entry> entries = MyLevelsFolder::Read(folder);
    std::vector<std::string> ids;
    for (const MyLevelsFolder::Entry& entry : entries) ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"my_attic", "my_bad_set", "my_cut_short", "my_no_room",
                                             "my_sunny_kitchen"}));
    for (const MyLevelsFolder::Entry& entry : entries) {
        SCOPED_TRACE(entry.id);
        if (entry.id == "my_attic" || entry.id == "my_sunny_kitchen") {
            ASSERT_TRUE(entry.draft.has_value()) << entry.problem;
            EXPECT_EQ(*entry.draft,
                      entry.id == "my_attic" ? Named("Attic", "level_02") : Named("Sunny Kitchen"));
            EXPECT_EQ(entry.name, entry.draft->name);
            EXPECT_THAT(entry.problem, IsEmpty());
            continue;
        }
        EXPECT_FALSE(entry.draft.has_value());
        // With no draft to take a name from, the entry shows its id, even where the level file has
        // a readable levelName such as "No Room".
        EXPECT_EQ(entry.name, entry.id);
        for (const Broken& b : broken) {
            if (b.id == entry.id) {
                EXPECT_THAT(entry.problem, HasSubstr(b.reason));
            }
        }
    }
}

}  // namespace
}  // namespace game
