/*
 * Shows a list of room designs and taps, drags and selects its entries to check locking, buying
 * and selection. A tap on a locked entry leads through the question panel to the player's coins
 * and unlocked designs, while an unlocked one is selected directly. Selections are collected
 * through the panel's callback, so a test can tell both which entry was chosen and how often it
 * was told. The looks are read from named children of each entry, mostly as alpha values after
 * enough frames for a fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/View.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Rooms/RoomDesign.h"
#include "game/Player/PlayerData.h"
#include "game/Scene/Screens/DesignScreen.h"
#include "game/Scene/Screens/QuestionScreen.h"
#include "game/UI/Common/QuestionPanel.h"
#include "game/UI/InGame/DesignPanel.h"
#include "game/UI/InGame/DesignPreviewUI.h"
#include "tests/game/UI/Common/ScreenFixture.h"

namespace game {
namespace {

RoomDesign Design(std::string name, int cost, engine::Color wall, engine::Color floor) {
    RoomDesign design;
    design.DesignName = std::move(name);
    design.Cost = cost;
    design.WallRollerColor = wall;
    design.FloorRollerColor = floor;
    return design;
}

// The design screen on show with three designs: one of a new save's unlocked ones, one the
// player's 1000 coins can pay for and one they cannot.
struct DesignPanelTest : ::testing::Test {
    // The order of the members matters: the screen needs app, the two built screens need the
    // screen's canvas and kit, and panel refers into built.
    engine::Application app;
    ScreenFixture screen{app};
    std::vector<RoomDesign> designs{
        Design("Modern01", 1000, {0.9f, 0.8f, 0.7f, 1.0f}, {0.5f, 0.3f, 0.2f, 1.0f}),
        Design("Loft", 300, {0.7f, 0.8f, 0.9f, 1.0f}, {0.2f, 0.2f, 0.3f, 1.0f}),
        Design("Barn", 5000, {0.8f, 0.6f, 0.4f, 1.0f}, {0.4f, 0.3f, 0.1f, 1.0f})};
    DesignScreen built{BuildDesignScreen(screen.Canvas(), screen.kit)};
    DesignPanel& panel{*built.panel};
    QuestionScreen question{BuildQuestionScreen(screen.Canvas(), screen.kit)};
    std::vector<int> selections;

    DesignPanelTest() {
        PlayerData::Instance().Coins = 1000;
        panel.SetQuestion(question.panel);
        built.view->Show(false);
        // The callback also records a selection of the entry that is already selected, so repeats
        // show up in the list.
        panel.SetDesignSelectionChanged([this](int id) { selections.push_back(id); });
        Initialize();
    }
    void Initialize() {
        // The panel is given the addresses of the elements in designs, so call this again whenever
        // that vector has changed.
        std::vector<const RoomDesign*> shown;
        for (const RoomDesign& design : designs) shown.push_back(&design);
        panel.Initialize(shown);
        app.Step(ScreenFixture::kFrame);
    }
    // An id outside the list makes at() throw, which fails the test at once.
    [[nodiscard]] DesignPreviewUI& Entry(int id) const { return *panel.CurrentItems().at(id); }
    // 1 is fully shown and 0 is hidden. Like the helpers below, it finds the child by name and
    // does not check the result, so renaming a child in the entry breaks it.
    [[nodiscard]] static float LockAlpha(const DesignPreviewUI& entry) {
        return entry.transform()
            .Find("Lock")
            ->gameObject()
            .GetComponent<engine::CanvasGroup>()
            ->Alpha();
    }
    [[nodiscard]] static float RefusalAlpha(const DesignPreviewUI& entry) {
        return entry.transform()
            .Find("NotEnoughCoins")
            ->gameObject()
            .GetComponent<engine::CanvasGroup>()
            ->Alpha();
    }
    // The frame fades through the alpha of its image colour, unlike the lock and the refusal,
    // which fade through a CanvasGroup.
    [[nodiscard]] static float FrameAlpha(const DesignPreviewUI& entry) {
        return entry.transform()
            .Find("SelectBorder")
            ->gameObject()
            .GetComponent<engine::UiImage>()
            ->GetColor()
            .a;
    }
    // Takes the name of a text inside the question's panel, such as Question or Detail.
    [[nodiscard]] std::string QuestionText(const char* line) const {
        return question.panel->transform()
            .Find("Panel")
            ->Find(line)
            ->gameObject()
            .GetComponent<engine::Text>()
            ->GetText();
    }
    [[nodiscard]] static bool Unlocked(const std::string& name) {
        const std::vector<std::string>& unlocked = PlayerData::Instance().UnlockedDesigns;
        return std::find(unlocked.begin(), unlocked.end(), name) != unlocked.end();
    }
};

TEST_F(DesignPanelTest, EntriesShowTheirColoursAndOnlyTheDesignsNotYetUnlockedAreLocked) {
    ASSERT_EQ(panel.CurrentItems().size(), 3u);
    EXPECT_FALSE(Entry(0).Locked()) << "unlocked by a new save";
    EXPECT_EQ(LockAlpha(Entry(0)), 0.0f);
    for (int id : {1, 2}) {
        EXPECT_TRUE(Entry(id).Locked()) << id;
        EXPECT_EQ(LockAlpha(Entry(id)), 1.0f) << id;
        EXPECT_EQ(FrameAlpha(Entry(id)), 0.0f) << id;
    }
    const auto colour = [](const DesignPreviewUI& entry, const char* half) {
        return entry.transform()
            .Find(half)
            ->gameObject()
            .GetComponent<engine::UiImage>()
            ->GetColor();
    };
    EXPECT_EQ(colour(Entry(1), "Top"), designs[1].WallRollerColor);
    EXPECT_EQ(colour(Entry(1), "Bottom"), designs[1].FloorRollerColor);
    EXPECT_LT(screen.CentreOf(Entry(0)).x, screen.CentreOf(Entry(1)).x) << "laid out in a row";
}

// Spending asks first, naming the design and its price; once bought, the design is the one
// selected. Declining spends nothing.
TEST_F(DesignPanelTest, ATapOnALockedEntryAsksBeforeBuyingAndSelectsWhatWasBought) {
    screen.Tap(Entry(1));
    ASSERT_TRUE(question.panel->Asking());
    EXPECT_EQ(QuestionText("Question"), "Unlock Loft for 300?");
    EXPECT_EQ(QuestionText("Detail"), "You have 1000 coins.");
    EXPECT_EQ(PlayerData::Instance().Coins, 1000) << "nothing is spent before the answer";
    EXPECT_TRUE(Entry(1).Locked());

    screen.Tap(*question.noButton);
    EXPECT_FALSE(question.panel->Asking());
    EXPECT_FALSE(Unlocked("Loft"));
    EXPECT_EQ(PlayerData::Instance().Coins, 1000);
    EXPECT_TRUE(selections.empty());

    // Tapped once more after the refusal: declining must leave the entry able to ask again.
    screen.Tap(Entry(1));
    screen.Tap(*question.yesButton);
    EXPECT_FALSE(question.panel->Asking());
    EXPECT_TRUE(Unlocked("Loft"));
    // 1000 coins less the 300 for Loft.
    EXPECT_EQ(PlayerData::Instance().Coins, 700);
    EXPECT_FALSE(Entry(1).Locked());
    EXPECT_EQ(LockAlpha(Entry(1)), 0.0f);
    EXPECT_EQ(selections, std::vector<int>{1});
    EXPECT_TRUE(Entry(1).Selected());
    // Four frames of 0.05 s, enough for the frame to fade in fully.
    screen.Run(0.2f);
    EXPECT_EQ(FrameAlpha(Entry(1)), 1.0f);

    screen.Tap(Entry(1));
    EXPECT_FALSE(question.panel->Asking()) << "a bought design is only selected";
    EXPECT_EQ(selections, (std::vector<int>{1, 1}));
    EXPECT_EQ(PlayerData::Instance().Coins, 700) << "selecting costs nothing";
}

// A drag that scrolls the list may start on any entry: it selects nothing and buys nothing.
TEST_F(DesignPanelTest, ADragThatStartsOnAnEntrySelectsAndBuysNothing) {
    // Entry 0 is unlocked, so a tap would select it; entry 1 is locked, so a tap would ask. The
    // drag must do neither.
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        // Measured anew in each pass, since the first drag may have scrolled the row.
        const engine::Vector2 from = screen.CentreOf(Entry(id));
        app.Input().PointerDown(from);
        app.Step(ScreenFixture::kFrame);
        for (int step = 1; step <= 8; ++step) {
            // Eight moves of 12 pixels add up to 96, the point at which the finger is then lifted.
            app.Input().PointerMove(from - engine::Vector2{12.0f * static_cast<float>(step), 0.0f});
            app.Step(ScreenFixture::kFrame);
        }
        app.Input().PointerUp(from - engine::Vector2{96.0f, 0.0f});
        app.Step(ScreenFixture::kFrame);
        EXPECT_TRUE(selections.empty());
        EXPECT_FALSE(question.panel->Asking());
        EXPECT_EQ(PlayerData::Instance().Coins, 1000);
    }
}

// A trailing 01 is dropped, while other numbers lose their leading zero and gain a space, so
// Norse02 becomes Norse 2. A name without digits, or made of digits alone, stays as it is.
TEST(DesignDisplayName, DropsTheFirstNumberAndSpacesTheOthers) {
    struct Case {
        const char* name;
        const char* shown;
    };
    for (const Case c : {Case{"Norse02", "Norse 2"}, Case{"Retro01", "Retro"}, Case{"Loft", "Loft"},
                         Case{"Sunset12", "Sunset 12"}, Case{"42", "42"}}) {
        EXPECT_EQ(DesignPanel::DisplayName(c.name), c.shown) << c.name;
    }
}

TEST_F(DesignPanelTest, AnUnlockTheCoinsCannotPayShakesTheLockAndSaysSoChangingNothing) {
    const DesignPreviewUI& barn = Entry(2);
    engine::Transform& lock = *barn.transform().Find("Lock")->Find("LockIcon");
    screen.Tap(barn);
    // The widest tilt over eight frames is kept, because any single frame could catch the lock as
    // it passes upright.
    float widestTilt = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        app.Step(ScreenFixture::kFrame);
        const float z = lock.LocalEulerAngles().z;
        // Tilts to either side count alike: 350 degrees is a tilt of 10.
        widestTilt = std::max(widestTilt, std::min(z, 360.0f - z));
    }
    EXPECT_GT(widestTilt, 5.0f) << "the lock shakes";
    EXPECT_EQ(RefusalAlpha(barn), 1.0f) << "\"Not enough coins\" shows";

    screen.Run(2.0f);
    EXPECT_EQ(RefusalAlpha(barn), 0.0f) << "only briefly";
    // Shifted by half a turn so that angles on both sides of zero compare alike: 359.995 gives
    // 179.995 and 0.005 gives 180.005, both within the tolerance.
    EXPECT_NEAR(std::fmod(lock.LocalEulerAngles().z + 180.0f, 360.0f), 180.0f, 0.01f)
        << "upright again";
    EXPECT_TRUE(barn.Locked());
    EXPECT_EQ(LockAlpha(barn), 1.0f);
    EXPECT_FALSE(Unlocked("Barn"));
    EXPECT_EQ(PlayerData::Instance().Coins, 1000);
    EXPECT_TRUE(selections.empty());
}

TEST_F(DesignPanelTest, AnUnlockEventForANameNotInTheListChangesNothing) {
    // The event is sent directly, with no tap and no payment, and differs from Loft only in its
    // first letter.
    app.Events().Execute(LevelEvents::OnDesignUnlocked, std::string("loft"));
    app.Events().Execute(LevelEvents::OnDesignUnlocked, std::string("Attic"));
    EXPECT_TRUE(Entry(1).Locked()) << "names compare exactly";
    EXPECT_TRUE(Entry(2).Locked());
    app.Events().Execute(LevelEvents::OnDesignUnlocked, std::string("Barn"));
    EXPECT_FALSE(Entry(2).Locked());
    // An unlock event only opens the lock; the selection that follows a purchase by tap does not
    // happen here.
    EXPECT_FALSE(Entry(2).Selected());
}

TEST_F(DesignPanelTest, SelectingTheSelectedEntryAgainFadesItsFrameOutAndInAndTellsAgain) {
    screen.Tap(Entry(0));
    screen.Run(0.2f);
    panel.SelectPreview(0);
    // One frame of 0.05 s catches the fade on its way; four more are enough for it to end at full.
    app.Step(ScreenFixture::kFrame);
    EXPECT_LT(FrameAlpha(Entry(0)), 1.0f) << "fading out and in again";
    screen.Run(0.2f);
    EXPECT_EQ(FrameAlpha(Entry(0)), 1.0f);
    EXPECT_EQ(selections, (std::vector<int>{0, 0}));
}

TEST_F(DesignPanelTest, AnotherListKeepsTheLastSelectionAndShowsLaterUnlocks) {
    // A direct call selects without asking, even though entry 2 is still locked; the 2 in the
    // final list comes from here.
    panel.SelectPreview(2);
    // Unlocked in the player's data before the list is built again, so the new entry has to come
    // up already open.
    ASSERT_TRUE(PlayerData::Instance().UnlockDesign("Loft", 300));
    designs.pop_back();
    Initialize();
    ASSERT_EQ(panel.CurrentItems().size(), 2u);
    EXPECT_FALSE(Entry(1).Locked()) << "unlocked on an earlier level";
    // The remaining ids are 0 and 1, so the kept id matches no entry. Check it against the list
    // before using it to look one up.
    EXPECT_EQ(panel.SelectedId(), 2) << "kept, though past the new list's end";
    EXPECT_FALSE(Entry(0).Selected());
    panel.SelectPreview(1);
    // Building the list again reports no selection: only the two direct calls are recorded.
    EXPECT_EQ(selections, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace game
