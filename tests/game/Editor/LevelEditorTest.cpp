/*
 * Runs the storage layout, the level band and the level editor against the shipped content. The
 * layout test puts computed positions into real drafts and sends each whole draft through Build,
 * while the band test is a plain table of inputs and texts. The editor tests make edits and
 * compare whole LevelDraft values, so a field lost in the saved file or in an undo step shows
 * without being named.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/Editor/LevelEditor.h"
#include "game/Editor/MyLevelsFolder.h"
#include "game/InGame/Solver/LevelBand.h"
#include "game/InGame/Storage/StorageLayout.h"
#include "tests/game/Content/ShippedContent.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

// Laid out by itself, every shipped level's set passes the checker's storage rule, and most fit.
TEST(StorageLayout, ArrangementsPassTheStorageCheck) {
    int arranged = 0;
    for (const auto& [id, level] : Shipped().database.levels) {
        LevelDraft draft = *LevelDraft::Of(Shipped().database, id);
        std::vector<engine::Vector3Int> sizes;
        for (const LevelDraft::Item& item : draft.items)
            sizes.push_back(Shipped().database.items.at(item.itemId)->GridSize());
        const auto positions = StorageLayout::Arrange(sizes, level->RoomData()->CellSize());
        // A set without an arrangement is skipped, so the count at the end is what stops the test
        // from passing when hardly anything was laid out.
        if (!positions) continue;
        ++arranged;
        draft.storage = *positions;
        EXPECT_THAT(draft.Build(Shipped().database).problems, IsEmpty()) << id;
    }
    EXPECT_GE(arranged, static_cast<int>(Shipped().database.levels.size()) / 2);
}

// The mechanics matter as much as the decisions: at 2.4 decisions and 8 items, no mechanics gives
// the middle band, two give late, and three add that the level could close a list.
TEST(LevelBand, FollowsTheListsDecisionFloorsAndMechanics) {
    struct Case {
        double decisions;
        unsigned needs;
        int items;
        const char* text;
    };
    const unsigned two = Bit(Mechanic::Turn) | Bit(Mechanic::Hole);
    const unsigned three = two | Bit(Mechanic::Surface);
    const Case cases[] = {
        {0.5, 0, 3, "lesson or breather, positions 1-5"},
        {1.2, 0, 5, "early, positions 6-20"},
        {1.7, 0, 6, "middle, positions 21-29"},
        {1.7, two, 6, "middle, positions 21-40"},
        {2.4, 0, 8, "middle, positions 21-29"},
        {2.4, two, 8, "late, positions 41 on"},
        {2.4, three, 8, "late, positions 41 on (could close a list)"},
    };
    for (const Case& c : cases) {
        LevelMeasures measures;
        measures.decisions = c.decisions;
        measures.needs = c.needs;
        EXPECT_EQ(LevelBand::Of(measures, c.items).Text(), c.text) << c.decisions;
    }
}

class LevelEditorDraft : public testing::Test {
protected:
    // The folder carries the test's name so that tests do not share files, and it is removed first
    // in case an earlier run stopped before TearDown. It is not created here, so saving has to
    // create it.
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("nook_editor_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
};

// Killed after any edit, the editor comes back with the level as it was.
TEST_F(LevelEditorDraft, EveryEditIsKeptAndComesBack) {
    const fs::path file = _dir / "draft.json";
    LevelDraft made;
    {
        LevelEditor editor(Shipped().database, file);
        ASSERT_TRUE(editor.ChooseRoom("room_small").done);
        ASSERT_TRUE(editor.Rename("Kid's Room").done);
        ASSERT_TRUE(editor.AddItem("bed", "").done);
        ASSERT_TRUE(editor.AddItem("chair", "Wooden").done);
        ASSERT_TRUE(editor.ChangeVariant(1, "Plastic").done);
        EXPECT_THAT(editor.DraftError(), IsEmpty());
        ASSERT_NE(editor.Built().level, nullptr);
        made = editor.Draft();
    }
    // The first editor is gone by now, so the draft can only come from the file; the undo history
    // does not come back.
    const LevelEditor again(Shipped().database, file);
    EXPECT_EQ(again.Draft(), made);
    EXPECT_FALSE(again.CanUndo());

    // Valid JSON with a number where the name belongs must give an empty draft. The temporary
    // stream closes with this statement, so the text is written before the next editor reads it.
    std::ofstream(file) << "{\"level\": {\"levelName\": 3}}";
    const LevelEditor fresh(Shipped().database, file);
    EXPECT_TRUE(fresh.Draft().items.empty());
    EXPECT_EQ(MyLevelsFolder::IdFromName(made.name), "my_kid_s_room");
    EXPECT_EQ(MyLevelsFolder::IdFromName("!!"), "my_level");
}

TEST_F(LevelEditorDraft, UndoAndRedoWalkEveryEditAndARefusalChangesNothing) {
    LevelEditor editor(Shipped().database, "");
    // states[i] is the draft after i accepted edits, with the untouched draft at 0.
    std::vector<LevelDraft> states{editor.Draft()};
    ASSERT_TRUE(editor.ChooseRoom("room_medium").done);
    states.push_back(editor.Draft());
    ASSERT_TRUE(editor.AddItem("desk", "").done);
    states.push_back(editor.Draft());
    ASSERT_TRUE(editor.AddItem("bookshelf", "White").done);
    states.push_back(editor.Draft());
    ASSERT_TRUE(editor.RemoveItem(0).done);
    states.push_back(editor.Draft());
    // One item is left here, so index 5 is out of range. If either refusal entered the history,
    // the first Undo below would return states.back() instead of the state before it.
    EXPECT_FALSE(editor.AddItem("bed", "Nonesuch").done);
    EXPECT_FALSE(editor.RemoveItem(5).done);
    EXPECT_EQ(editor.Draft(), states.back());
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(editor.Undo());
        EXPECT_EQ(editor.Draft(), states[i - 1]);
    }
    EXPECT_FALSE(editor.Undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(editor.Redo());
        EXPECT_EQ(editor.Draft(), states[i]);
    }
    EXPECT_FALSE(editor.Redo());
}

}  // namespace
}  // namespace game
