#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "game/Editor/EditorPanel.h"
#include "game/Editor/EditorSession.h"
#include "game/Editor/LevelEditor.h"
#include "game/Editor/MyLevelsFolder.h"
#include "game/InGame/Solver/LevelVerdict.h"
#include "tests/game/Content/ShippedContent.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;

class EditorSessionTest : public testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("nook_session_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    EditorSession::Options Options(EditorSession::Verdicts verdicts) const {
        EditorSession::Options options;
        options.contentDir = NOOK_CONTENT_DIR;
        options.dataDir = _dir;
        options.levelsDir = _dir / MyLevelsFolder::kFolderName;
        options.fontDir = NOOK_FONT_DIR;
        options.screenSize = {540, 960};
        options.verdicts = verdicts;
        return options;
    }

    // Frames until the panel has its verdict; false when it never came.
    static bool UntilReady(EditorSession& session, int frames) {
        for (int i = 0; i < frames && !session.Panel()->Ready(); ++i)
            session.App().Step(1.0f / 60.0f);
        return session.Panel()->Ready();
    }

    fs::path _dir;
};

// Without threads the verdict is spread over frames, and comes out as the whole judging does.
TEST_F(EditorSessionTest, SlicedVerdictIsTheWholeJudgingSpreadOverFrames) {
    LevelEditor editor(Shipped().database, "");
    ASSERT_TRUE(editor.Load(*LevelDraft::Of(Shipped().database, "level_33")).done);
    EditorSession session(Shipped().database, editor, Options(EditorSession::Verdicts::Sliced));
    ASSERT_NE(session.Panel(), nullptr);
    EXPECT_FALSE(session.Panel()->Ready());
    ASSERT_TRUE(UntilReady(session, 5000));
    const LevelVerdict whole =
        LevelVerdict::Judge(*editor.Built().level, 200,
                            LevelVerdict::SeedOf(MyLevelsFolder::IdFromName(editor.Draft().name)));
    EXPECT_THAT(session.Panel()->Shown(), EndsWith(whole.Summary()));
    EXPECT_GT(session.Panel()->Slices(), 1);
}

// Each button's edit happens between screens, and the next screen shows the level as it is.
TEST_F(EditorSessionTest, ButtonsEditTheLevelAndPlayOpensOnlyAWinnableOne) {
    LevelEditor editor(Shipped().database, "");
    EditorSession session(Shipped().database, editor, Options(EditorSession::Verdicts::Now));
    EXPECT_FALSE(session.Next()) << "nothing asked: the window was closed";

    session.Ask(EditorAction::Play);
    EXPECT_TRUE(session.App().QuitRequested());
    ASSERT_TRUE(session.Next());
    EXPECT_FALSE(session.Playing());
    EXPECT_THAT(session.Status(), HasSubstr("cannot play"));

    const std::size_t before = editor.Draft().items.size();
    session.Ask(EditorAction::Add);
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(editor.Draft().items.size(), before + 1);
    session.Ask(EditorAction::Undo);
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(editor.Draft().items.size(), before);
    session.Ask(EditorAction::Redo);
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(editor.Draft().items.size(), before + 1);

    ASSERT_TRUE(editor.Load(*LevelDraft::Of(Shipped().database, "level_01")).done);
    session.Ask(EditorAction::Play);
    ASSERT_TRUE(session.Next());
    EXPECT_TRUE(session.Playing());
    EXPECT_EQ(session.Panel(), nullptr);
    EXPECT_FALSE(session.Next()) << "closed before the level was won";
}

}  // namespace
}  // namespace game
