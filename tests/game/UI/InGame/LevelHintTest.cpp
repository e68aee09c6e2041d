/*
 * Plays levels through simulated touch and checks the hint a player gets: its step, the item it
 * names, the cells it marks, the words it shows and the analytics it reports. Each test loads a
 * level together with a hint and its text object, may turn or drag an item, then presses the hint
 * and reads the result. Where a test follows the hint, it copies the marked cells, drops the item
 * on the hinted cube and compares the grid with that copy. Two small content builders supply rooms
 * tight enough for the outcome to be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/analytics/AnalyticsService.h"
#include "engine/ui/Text.h"
#include "game/InGame/Items/ItemData.h"
#include "game/InGame/Solver/LevelPlan.h"
#include "game/Player/PlayerData.h"
#include "game/UI/InGame/LevelHint.h"
#include "tests/game/InGame/Items/DecorationSceneFixture.h"

namespace game {
namespace {

using decoration_test::Content;
using decoration_test::DecorationSceneTest;
using decoration_test::kFrame;
using engine::Vector2;
using engine::Vector3Int;

struct RecordedEvents final : engine::AnalyticsService {
    std::vector<std::pair<std::string, engine::AnalyticsParameters>> events;
    void ReportEvent(std::string_view name, engine::AnalyticsParameters parameters) override {
        // The name arrives as a view, so it is copied into a string that stays valid after the
        // call returns.
        events.emplace_back(std::string(name), std::move(parameters));
    }
    void SendBufferedEvents() override {}
};

// Owns the analytics recorder and holds plain pointers to the hint and its text, which are
// components of scene objects. The pointers are null until LoadWithHint has run, so a test calls
// that first.
class LevelHintTest : public DecorationSceneTest {
protected:
    LevelHintTest() { engine::AnalyticsService::SetShared(&analytics); }
    // Members are destroyed before the base fixture, so the shared pointer is cleared here, while
    // the recorder still exists. Otherwise teardown of the base could report to a dead object.
    ~LevelHintTest() override { engine::AnalyticsService::SetShared(nullptr); }

    void LoadWithHint(const std::string& levelId, const ContentDatabase& content = Content()) {
        Load(levelId, false, content);
        engine::GameObject& object = app.GetScene().CreateGameObject("Hint");
        hint = &object.AddComponent<LevelHint>();
        engine::GameObject& words = app.GetScene().CreateGameObject("HintWords");
        message = &words.AddComponent<engine::Text>();
        // The text sits on an object of its own, so the hint has to be told which one to write to.
        hint->SetMessage(message);
    }
    // Press, drag over a few frames, release: one finger's drop of `item` on a cube's face.
    void Drag(const ItemMovement& item, Vector3Int cube, GridSide side, CanPlaceOptions surface) {
        const Vector2 from = GripOf(item);
        Down(from);
        const Vector2 to = ScreenForFace(cube, side, surface);
        // The steps run from 1/8 to 8/8 of the way, so the last one already lies on the target.
        // The extra move after the loop repeats that point, and the finger is at rest when it
        // lifts.
        for (int step = 1; step <= 8; ++step) Move(glm::mix(from, to, step / 8.0f));
        Move(to);
        Up(to);
        Run(0.5f);
    }
    // Joins the steps in the order they were reported, each followed by a space, so two presses
    // read "cell placement " with the space at the end. Other events are skipped. A hint event
    // without a text "step" throws and fails the test.
    [[nodiscard]] std::string HintSteps() const {
        std::string steps;
        for (const auto& [name, parameters] : analytics.events) {
            if (name != "hint_used") continue;
            steps += std::get<std::string>(parameters.at("step")) + " ";
        }
        return steps;
    }

    RecordedEvents analytics;
    LevelHint* hint{nullptr};
    engine::Text* message{nullptr};
};

// A 3 x 2 x 3 room and a 2 x 2 table with a stool: a stool in the middle of the floor leaves
// the table nowhere to go.
ContentDatabase TableAndStool() {
    ContentDatabase content = Content();
    const auto item = [](const char* name, Vector3Int size) {
        return std::make_shared<const ItemData>(
            name, size, CanPlaceOptions::Floor, true, true, std::vector<Vector3Int>{},
            std::vector<Vector3Int>{}, std::vector<ItemsSet>{{"Plain", "rug_plain", ""}});
    };
    // The order here gives the item numbers the tests use: Table 0, Stool 1. On the 3 x 3 floor
    // the table can start at 0 or 1 along x and along z, and all four places cover the middle cell
    // (1, 0, 1).
    auto set = std::make_shared<const LevelsSetData>(
        std::vector<ItemWithSetName>{{item("Table", {2, 1, 2}), "Plain", ""},
                                     {item("Stool", {1, 1, 1}), "Plain", ""}},
        std::vector<engine::Vector3>{{0.8f, 0.0f, -0.9f}, {-0.1f, 0.0f, -0.8f}}, "", "");
    auto level = std::make_shared<LevelData>();
    level->SetRoomData(std::make_shared<const RoomData>(false, engine::Color{}, "room_tiny", 0.6f,
                                                        Vector3Int{3, 2, 3},
                                                        std::vector<InitialObject>{}));
    level->SetDataSetOne(set);
    content.levels["test_table_and_stool"] = level;
    return content;
}

// A 3 x 2 x 3 room with one clock for either wall.
ContentDatabase OneClock() {
    ContentDatabase content = Content();
    auto clock = std::make_shared<const ItemData>(
        "Clock", Vector3Int{1, 1, 1}, CanPlaceOptions::LeftWall, true, true,
        std::vector<Vector3Int>{}, std::vector<Vector3Int>{},
        std::vector<ItemsSet>{{"Plain", "rug_plain", ""}});
    auto set = std::make_shared<const LevelsSetData>(
        std::vector<ItemWithSetName>{{clock, "Plain", ""}},
        std::vector<engine::Vector3>{{0.8f, 0.0f, -0.9f}}, "", "");
    auto level = std::make_shared<LevelData>();
    level->SetRoomData(std::make_shared<const RoomData>(false, engine::Color{}, "room_tiny", 0.6f,
                                                        Vector3Int{3, 2, 3},
                                                        std::vector<InitialObject>{}));
    level->SetDataSetOne(set);
    content.levels["test_one_clock"] = level;
    return content;
}

// The words follow the item as it lies: one brought back from the other wall keeps its turn,
// so "fits here" only where a drop as it is takes the hinted place, and "Turn" only when the
// hinted place needs a turn from how it lies.
class LevelHintTurnTest : public LevelHintTest, public testing::WithParamInterface<bool> {};

TEST_P(LevelHintTurnTest, TheWordsFollowTheTurnTheItemHasNow) {
    const bool turned = GetParam();
    LoadWithHint("test_one_clock", OneClock());
    if (turned) {
        Item(0).FlipItem();
        Run(0.5f);
    }
    hint->OnHintPressed();
    ASSERT_EQ(hint->CurrentStep(), LevelHint::Step::Cell);
    // Only whether the number of turns is odd matters, as two turns bring the clock back to the
    // same wall. With one hinted turn, a clock as authored needs turning (true != false), while
    // one already flipped does not (true != true). With none, it is the flipped clock that needs
    // it.
    const bool needsTurn = (hint->HintedTurns() % 2 == 1) != turned;
    EXPECT_EQ(message->GetText(),
              needsTurn ? "Turn the Clock to the other wall" : "The Clock fits here");
    // The drag below never turns the item, so the rest holds only when the clock can be dropped as
    // it lies.
    if (needsTurn) return;
    hint->OnHintPressed();
    // Copied after the second press, when the whole place is marked, and before the drop, which
    // makes the hint go away.
    const std::vector<Vector3Int> place = hint->MarkedCells();
    // Read from the item as it lies now, so a flipped clock is dragged to the wall it currently
    // belongs to.
    const CanPlaceOptions surface = Item(0).CurrentCanPlaceOptions();
    Drag(Item(0), hint->HintedCube(), ItemsMovementManager::GetGridTypeForItem(surface), surface);
    ASSERT_TRUE(Item(0).Placed());
    std::vector<Vector3Int> filled;
    for (const GridCube* cube : *GridManager::instance()->ItemsOnGrid().at(0)) {
        filled.push_back(cube->Indexes());
    }
    EXPECT_EQ(filled, place);
}

// Runs the test with false and then true; the names end in AsAuthored and Turned.
INSTANTIATE_TEST_SUITE_P(Storage, LevelHintTurnTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("Turned") : std::string("AsAuthored");
                         });

// First press: one cell for an item in storage; dropping the item there by touch takes it, and
// the level can still be finished. The second press shows its whole place.
TEST_F(LevelHintTest, FirstACellThenTheWholePlaceOfAnItemInStorage) {
    LoadWithHint("level_02");
    hint->OnHintPressed();
    ASSERT_EQ(hint->CurrentStep(), LevelHint::Step::Cell);
    const int item = hint->HintedItem();
    ASSERT_GE(item, 0);
    EXPECT_FALSE(Item(item).Placed());
    // At the first step the marks are just the hinted cube, even if the item fills more cells.
    EXPECT_EQ(hint->MarkedCells(), std::vector<Vector3Int>{hint->HintedCube()});
    EXPECT_TRUE(message->gameObject().ActiveSelf());
    EXPECT_NE(app.GetScene().Find("HintMarkers"), nullptr);

    hint->OnHintPressed();
    ASSERT_EQ(hint->CurrentStep(), LevelHint::Step::Placement);
    EXPECT_EQ(hint->HintedItem(), item);
    const std::vector<Vector3Int> place = hint->MarkedCells();
    EXPECT_GE(place.size(), 1u);
    EXPECT_EQ(HintSteps(), "cell placement ");

    // Drag does not turn the item, so a hint that asked for a turn could not be followed below.
    ASSERT_EQ(hint->HintedTurns(), 0);
    const CanPlaceOptions surface = Item(item).CurrentCanPlaceOptions();
    Drag(Item(item), hint->HintedCube(), ItemsMovementManager::GetGridTypeForItem(surface),
         surface);
    ASSERT_TRUE(Item(item).Placed());
    std::vector<Vector3Int> filled;
    for (const GridCube* cube : *GridManager::instance()->ItemsOnGrid().at(item)) {
        filled.push_back(cube->Indexes());
    }
    // Vectors compare element by element, so the cells must match in order as well as in position.
    EXPECT_EQ(filled, place);
    // The plan is made anew after the drop, so this shows that following the hint left the other
    // items a way to fit.
    EXPECT_EQ(LevelPlan::ForCurrentLevel()->SolveRemaining().outcome, SolveOutcome::Solved);
    // Moving an item makes the hint stale: it is gone.
    EXPECT_EQ(hint->CurrentStep(), LevelHint::Step::None);
    EXPECT_FALSE(message->gameObject().ActiveSelf());
}

TEST_F(LevelHintTest, NamesThePlacedItemThatLeavesNoWayToFinish) {
    LoadWithHint("test_table_and_stool", TableAndStool());
    // The stool takes the one cell that every place for the table needs.
    Drag(Item(1), {1, 0, 1}, GridSide::Floor, CanPlaceOptions::Floor);
    ASSERT_TRUE(Item(1).Placed());

    hint->OnHintPressed();
    EXPECT_EQ(hint->CurrentStep(), LevelHint::Step::Move);
    // The hint names the placed stool, not the table, which is the item that cannot be placed.
    EXPECT_EQ(hint->HintedItem(), 1);
    EXPECT_EQ(message->GetText(), "Move the Stool");
    EXPECT_EQ(hint->MarkedCells(), (std::vector<Vector3Int>{{1, 0, 1}}));
    EXPECT_EQ(HintSteps(), "move ");
}

// Mid-level the hint shows the tidiest way to finish around the items placed: with a bookshelf
// in the middle of a row of three cells, the stool goes in front of it, not behind it where the
// first solution puts it.
TEST_F(LevelHintTest, MidLevelShowsTheTidiestPlaceLeft) {
    ContentDatabase content = Content();
    const auto item = [](const char* name, Vector3Int size) {
        return ItemWithSetName{
            std::make_shared<const ItemData>(name, size, CanPlaceOptions::Floor, true, true,
                                             std::vector<Vector3Int>{}, std::vector<Vector3Int>{},
                                             std::vector<ItemsSet>{{"Plain", "rug_plain", ""}}),
            "Plain", ""};
    };
    // Stool is item 0 and Bookshelf item 1. The room is three cells high, just enough for the
    // bookshelf.
    auto set = std::make_shared<const LevelsSetData>(
        std::vector<ItemWithSetName>{item("Stool", {1, 1, 1}), item("Bookshelf", {1, 3, 1})},
        std::vector<engine::Vector3>{{0.8f, 0.0f, -0.9f}, {-0.1f, 0.0f, -0.8f}}, "", "");
    auto level = std::make_shared<LevelData>();
    level->SetRoomData(std::make_shared<const RoomData>(false, engine::Color{}, "room_tiny", 0.6f,
                                                        Vector3Int{3, 3, 1},
                                                        std::vector<InitialObject>{}));
    level->SetDataSetOne(set);
    content.levels["test_row"] = level;
    LoadWithHint("test_row", content);
    // With the middle cell filled, only x = 0 and x = 2 are left for the stool.
    Drag(Item(1), {1, 0, 0}, GridSide::Floor, CanPlaceOptions::Floor);
    ASSERT_TRUE(Item(1).Placed());

    const std::optional<LevelPlan> plan = LevelPlan::ForCurrentLevel();
    ASSERT_TRUE(plan);
    const SolveResult first = plan->SolveRemaining();
    ASSERT_EQ(first.outcome, SolveOutcome::Solved);
    // The choice is an index into the stool's candidates. Checking that the plain solution takes x
    // = 0 gives the last check its meaning: a hint that merely repeated the first solution would
    // fail at x = 2.
    EXPECT_EQ(plan->Problem().Items()[0].candidates[first.choice[0]].cube, (Vector3Int{0, 0, 0}));

    hint->OnHintPressed();
    ASSERT_EQ(hint->CurrentStep(), LevelHint::Step::Cell);
    EXPECT_EQ(hint->HintedItem(), 0);
    EXPECT_EQ(hint->HintedCube(), (Vector3Int{2, 0, 0}));
}

// A hint only shows: nothing is placed, nothing saved, no reward changes.
TEST_F(LevelHintTest, ChangesNothingOfTheLevelOrTheSave) {
    LoadWithHint("level_02");
    // The player is held by reference, but the level and coins below are copies, so the later
    // checks compare new values with old ones.
    const PlayerData& player = PlayerData::Instance();
    const auto level = player.CurrentLevelIndex;
    const auto coins = player.Coins;
    const auto occupied = GridManager::instance()->ItemsOnGrid().size();
    // Three presses go past the whole place and round to the single cell again, as the reported
    // steps confirm.
    for (int press = 0; press < 3; ++press) hint->OnHintPressed();
    Run(0.5f);
    EXPECT_EQ(GridManager::instance()->ItemsOnGrid().size(), occupied);
    for (const ItemMovement* item : app.GetScene().FindObjectsOfType<ItemMovement>())
        EXPECT_FALSE(item->Placed());
    EXPECT_EQ(player.CurrentLevelIndex, level);
    EXPECT_EQ(player.Coins, coins);
    EXPECT_EQ(HintSteps(), "cell placement cell ");
    // The check of the steps above has shown that three hint events exist, so this loop cannot
    // pass by finding none.
    for (const auto& [name, parameters] : analytics.events) {
        if (name == "hint_used") {
            EXPECT_EQ(std::get<int>(parameters.at("level")), level);
        }
    }
}

}  // namespace
}  // namespace game
