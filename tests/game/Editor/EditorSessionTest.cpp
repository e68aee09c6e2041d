/*
 * Drives the level editor's session without a window, the way its main loop would. Ask records
 * what a button wants and makes the current screen's application quit; Next then carries the
 * action out and sets up the following screen, or returns false when there is nothing to go on
 * with. The session works on a LevelEditor that the test owns and passes in, so edits are checked
 * on the editor's draft and the rest on the session's panel, status and scene. Anything that
 * happens inside one screen, such as typing, focus or a pending verdict, moves only when the test
 * steps the application.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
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

// Gives each test a directory of its own, named after the test, so that tests running side by side
// do not touch each other's files.
class EditorSessionTest : public testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("nook_session_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since TearDown would not have run
        // then.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Only the way verdicts are worked out differs between tests. The data and levels folders lie
    // under the test's directory, while content and fonts come from the paths set by the build.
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

    fs::path _dir;
};

// The verdict comes out as the whole judging does, from a worker or spread over frames (the
// densest shipped level: one frame's budget is far from enough for it).
TEST_F(EditorSessionTest, LiveVerdictIsTheWholeJudgingFromAWorkerOrSpreadOverFrames) {
    // Fewer play-outs than the panel's: the same steps, in less time.
    constexpr int kPlayOuts = 30;
    LevelEditor editor(Shipped().database, "");
    ASSERT_TRUE(editor.Load(*LevelDraft::Of(Shipped().database, "level_33")).done);
    // The expected text. Play-outs and seed must be the ones the session uses, or the two judgings
    // could differ; the seed comes from the id made out of the draft's name, so it is the same on
    // every run.
    const LevelVerdict whole =
        LevelVerdict::Judge(*editor.Built().level, kPlayOuts,
                            LevelVerdict::SeedOf(MyLevelsFolder::IdFromName(editor.Draft().name)));
    for (const EditorSession::Verdicts verdicts :
         {EditorSession::Verdicts::Worker, EditorSession::Verdicts::Sliced}) {
        const bool sliced = verdicts == EditorSession::Verdicts::Sliced;
        SCOPED_TRACE(sliced ? "sliced" : "worker");
        EditorSession::Options options = Options(verdicts);
        options.carefulPlayOuts = kPlayOuts;
        EditorSession session(Shipped().database, editor, options);
        ASSERT_NE(session.Panel(), nullptr);
        // Building the session must not wait for the verdict; it arrives while frames are stepped.
        EXPECT_FALSE(session.Panel()->Ready());
        // A frame a few milliseconds apart, so a worker has time to finish.
        for (int i = 0; i < 2000 && !session.Panel()->Ready(); ++i) {
            // The worker gets at least 2000 x 5 ms = 10 s before the test gives up. Sliced judging
            // needs no sleep, because the frames themselves do the work.
            session.App().Step(1.0f / 60.0f);
            if (!sliced) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(session.Panel()->Ready());
        // Only the end is compared, so the panel may show other text before the summary.
        EXPECT_THAT(session.Panel()->Shown(), EndsWith(whole.Summary()));
        if (sliced) {
            // More than one slice proves that the judging was really split and not done in a
            // single frame.
            EXPECT_GT(session.Panel()->Slices(), 1);
        }
    }
}

// Each button's edit happens between screens, and the next screen shows the level as it is.
TEST_F(EditorSessionTest, ButtonsEditTheLevelAndPlayOpensOnlyAWinnableOne) {
    LevelEditor editor(Shipped().database, "");
    EditorSession session(Shipped().database, editor, Options(EditorSession::Verdicts::Now));
    EXPECT_FALSE(session.Next()) << "nothing asked: the window was closed";

    // A refused Play is still an action: Next returns true, the editor stays open and the status
    // says why.
    session.Ask(EditorAction::Play);
    EXPECT_TRUE(session.App().QuitRequested());
    ASSERT_TRUE(session.Next());
    EXPECT_FALSE(session.Playing());
    EXPECT_THAT(session.Status(), HasSubstr("cannot play"));

    // Add, Undo and Redo take the item count from before to before + 1, back, and up again, each
    // through its own Ask and Next.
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

    // A screen that changes size is built again for the new size, and nothing else changes.
    const std::string status = session.Status();
    // One frame runs at the old size and one at the new. Nothing is asked for here, so the quit
    // request comes from the size change alone, and Next returns true although no button was
    // pressed.
    session.App().Step(1.0f / 60.0f);
    session.App().SetScreenSize({1280, 800});
    session.App().Step(1.0f / 60.0f);
    ASSERT_TRUE(session.App().QuitRequested());
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(session.App().ScreenSize(), engine::Vector2Int(1280, 800));
    EXPECT_EQ(session.Status(), status);
    EXPECT_EQ(editor.Draft().items.size(), before + 1);

    // Loaded behind the session's back: it refers to this same editor, so Play sees the new level.
    ASSERT_TRUE(editor.Load(*LevelDraft::Of(Shipped().database, "level_01")).done);
    session.Ask(EditorAction::Play);
    ASSERT_TRUE(session.Next());
    EXPECT_TRUE(session.Playing());
    EXPECT_EQ(session.Panel(), nullptr);
    EXPECT_FALSE(session.Next()) << "closed before the level was won";
}

// The ghosts are the tidiest solution: every item has its place, and no two places share a cell.
TEST_F(EditorSessionTest, SolutionShowsEveryItemAsGhostsUntilTheNextEdit) {
    LevelEditor editor(Shipped().database, "");
    ASSERT_TRUE(editor.Load(*LevelDraft::Of(Shipped().database, "level_05")).done);
    EditorSession session(Shipped().database, editor, Options(EditorSession::Verdicts::Now));
    EXPECT_TRUE(session.Ghosts().empty());
    session.Ask(EditorAction::Solution);
    ASSERT_TRUE(session.Next());
    // One list of cells for each item of the draft.
    ASSERT_EQ(session.Ghosts().size(), editor.Draft().items.size());
    std::set<std::tuple<int, int, int>> taken;
    for (const auto& cells : session.Ghosts()) {
        EXPECT_FALSE(cells.empty());
        // The set spans the ghosts of all items, so insert fails on a cell shared by two items as
        // well as on one repeated within an item.
        for (const engine::Vector3Int& cell : cells)
            EXPECT_TRUE(taken.insert({cell.x, cell.y, cell.z}).second) << "a cell taken twice";
    }
    EXPECT_NE(session.App().GetScene().Find("SolutionGhosts"), nullptr);
    // Asking for another pick is already enough to drop the ghosts; the items need not change.
    session.Ask(EditorAction::NextPick);
    ASSERT_TRUE(session.Next());
    EXPECT_TRUE(session.Ghosts().empty());
}

// The set buttons change the picked item's variant in the level, round the item's sets.
TEST_F(EditorSessionTest, SetButtonsChangeThePickedItemsVariant) {
    LevelEditor editor(Shipped().database, "");
    ASSERT_TRUE(editor.ChooseRoom("room_small").done);
    ASSERT_TRUE(editor.AddItem("chair", "Wooden").done);
    ASSERT_TRUE(editor.AddItem("bed", "").done);
    EditorSession session(Shipped().database, editor, Options(EditorSession::Verdicts::Now));
    // After two steps back the pick stands on the chair at index 0, the item that the set and
    // remove buttons below act on.
    session.Ask(EditorAction::PreviousPick);
    ASSERT_TRUE(session.Next());
    session.Ask(EditorAction::PreviousPick);
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(session.Picked(), 0u);
    const auto& sets = Shipped().database.items.at("chair")->ItemsSets();
    // With a single set, going round would end on "Wooden" again and the check after NextSet could
    // not hold.
    ASSERT_GE(sets.size(), 2u);
    session.Ask(EditorAction::NextSet);
    ASSERT_TRUE(session.Next());
    EXPECT_NE(editor.Draft().items[0].setName, "Wooden");
    // The bed was not picked, so it must come through the change untouched.
    EXPECT_EQ(editor.Draft().items[1], (LevelDraft::Item{"bed", ""}));
    session.Ask(EditorAction::PreviousSet);
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(editor.Draft().items[0].setName, "Wooden");
    session.Ask(EditorAction::Remove);
    ASSERT_TRUE(session.Next());
    // With the chair gone, the bed moves from index 1 to index 0.
    ASSERT_EQ(editor.Draft().items.size(), 1u);
    EXPECT_EQ(editor.Draft().items[0].itemId, "bed") << "remove takes the picked item out";
}

// The name is typed on the screen: kept by Enter or a second press of "name", dropped by Escape.
TEST_F(EditorSessionTest, NameIsTypedOnScreen) {
    struct Case {
        const char* typed;
        int backspaces;
        std::optional<engine::Key> end;  // none: the "name" button again
        const char* name;
    };
    // Each case starts from "Kid's Room", ten characters long. Ten backspaces empty it; four take
    // away "Room" and leave "Kid's " with its space, to which the typed text is added. The
    // accented letter is two bytes in UTF-8 but must arrive as one piece of text.
    const Case cases[] = {
        {"Den", 0, engine::Key::Return, "Kid's RoomDen"},
        {"Attic Nook", 10, engine::Key::Return, "Attic Nook"},
        {"Caf\xc3\xa9", 4, std::nullopt, "Kid's Caf\xc3\xa9"},
        {"Gone", 2, engine::Key::Escape, "Kid's Room"},
    };
    for (const Case& c : cases) {
        // A fresh editor and session for each case, so a name kept by one case is not the start of
        // the next.
        LevelEditor editor(Shipped().database, "");
        ASSERT_TRUE(editor.Rename("Kid's Room").done);
        EditorSession session(Shipped().database, editor, Options(EditorSession::Verdicts::Now));
        session.Ask(EditorAction::Name);
        ASSERT_TRUE(session.Next());
        ASSERT_TRUE(session.Typing());
        for (int i = 0; i < c.backspaces; ++i) session.App().Keys().Queue(engine::Key::Backspace);
        session.App().Keys().QueueText(c.typed);
        // T and Space type, and do nothing else.
        session.App().Keys().Queue(engine::Key::T);
        // Backspaces, text and the T key are all handled in this one frame, in the order they were
        // queued. T is queued as a key without text, so it adds no letter to the expected names.
        session.App().Step(1.0f / 60.0f);
        if (c.end) {
            session.App().Keys().Queue(*c.end);
            session.App().Step(1.0f / 60.0f);
        } else {
            session.Ask(EditorAction::Name);
        }
        // All three ways of ending, Enter, Escape and the button, close the screen, and Next then
        // opens one that is no longer typing.
        ASSERT_TRUE(session.App().QuitRequested()) << c.typed;
        ASSERT_TRUE(session.Next());
        EXPECT_FALSE(session.Typing());
        EXPECT_EQ(editor.Draft().name, c.name) << c.typed;
    }
}

// Every button of the editor is reached by Tab, and Enter presses the focused one.
TEST_F(EditorSessionTest, KeyboardReachesEveryButton) {
    LevelEditor editor(Shipped().database, "");
    EditorSession session(Shipped().database, editor, Options(EditorSession::Verdicts::Now));
    engine::Application& app = session.App();
    app.Step(1.0f / 60.0f);
    auto& ring = *app.GetScene().FindObjectOfType<engine::FocusRing>();
    std::vector<std::string> visited;
    // Tabs until the focus returns to the first button visited. The limit of 40 ends the walk if
    // it never does.
    for (int i = 0; i < 40; ++i) {
        app.Keys().Queue(engine::Key::Tab);
        app.Step(1.0f / 60.0f);
        const std::string name = ring.Focused()->gameObject().Name();
        if (!visited.empty() && name == visited.front()) break;
        visited.push_back(name);
    }
    // Sorted because the Tab order need not be the order of the captions. Duplicates are kept, so
    // a button missed or visited twice makes the lists differ.
    std::vector<std::string> captions = EditorScene::Captions();
    std::sort(captions.begin(), captions.end());
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, captions);

    // The walk above stopped with the focus back on its first button, so this goes on from there.
    while (ring.Focused()->gameObject().Name() != "add") {
        app.Keys().Queue(engine::Key::Tab);
        app.Step(1.0f / 60.0f);
    }
    app.Keys().Queue(engine::Key::Return);
    // The press may take a few frames to become a quit request, so up to five are allowed before
    // Next adds the item.
    for (int i = 0; i < 5 && !app.QuitRequested(); ++i) app.Step(1.0f / 60.0f);
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(editor.Draft().items.size(), 1u);
}

}  // namespace
}  // namespace game
