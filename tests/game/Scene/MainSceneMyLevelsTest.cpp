#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Content/LevelCode.h"
#include "game/Editor/MyLevelsFolder.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/GameManager.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/Player/PlayerData.h"
#include "game/Scene/FlowAutoplay.h"
#include "game/UI/Common/MyLevelsPanel.h"
#include "game/UI/Common/SettingsPanel.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// What the game put on the clipboard, or a clipboard that refuses.
class FakeClipboard final : public engine::Clipboard {
public:
    explicit FakeClipboard(bool works) : _works(works) {}
    [[nodiscard]] bool Copy(std::string_view text) override {
        if (_works) copied = std::string(text);
        return _works;
    }
    std::optional<std::string> copied;

private:
    bool _works;
};

// A player with progress of their own, and two levels they made (and a broken file) in the
// data folder's "my-levels".
class MainSceneMyLevels : public MainSceneTest {
protected:
    static constexpr int kLevelNumber = 4;
    static constexpr int kCoins = 321;

    void SetUp() override {
        const fs::path folder = data.path / MyLevelsFolder::kFolderName;
        made = *LevelDraft::Of(Shipped().database, "level_03");
        made.name = "Blue Study";
        ASSERT_TRUE(MyLevelsFolder::Save(made, folder, NOOK_CONTENT_DIR).error.empty());
        LevelDraft other = *LevelDraft::Of(Shipped().database, "level_05");
        other.name = "Tiny Den";
        ASSERT_TRUE(MyLevelsFolder::Save(other, folder, NOOK_CONTENT_DIR).error.empty());
        std::ofstream(folder / "levels" / "my_broken.json") << "{";

        Launch();
        PlayerData& player = PlayerData::Instance();
        player.PrivacyAndTermsAccepted = true;
        player.TutorialCompleted = true;
        player.CurrentLevelIndex = kLevelNumber;
        player.Coins = kCoins;
        ASSERT_TRUE(player.Save());
        Launch();
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
    }

    // Settings, then "My levels", by taps.
    void OpenList() {
        Tap(*Objects().settingsButton);
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().settingsView); }, 64));
        Tap(*Objects().myLevelsButton);
        ASSERT_TRUE(List().gameObject().ActiveSelf());
    }

    [[nodiscard]] MyLevelsPanel& List() const { return *Objects().myLevels; }
    [[nodiscard]] const engine::Transform& Row(int number) const {
        return *List().transform().Find("Panel")->Find("Row" + std::to_string(number));
    }
    [[nodiscard]] std::string RowText(int number, const std::string& part) const {
        return Row(number).Find(part)->gameObject().GetComponent<engine::Text>()->GetText();
    }
    [[nodiscard]] std::string Notice() const {
        return List()
            .transform()
            .Find("Panel")
            ->Find("Notice")
            ->gameObject()
            .GetComponent<engine::Text>()
            ->GetText();
    }

    LevelDraft made;
};

// The rows are the folder's levels in id order: a broken file shows its reason and no buttons.
TEST_F(MainSceneMyLevels, TheListShowsTheFoldersLevelsAndABrokenOneWithItsReason) {
    OpenList();
    EXPECT_EQ(RowText(1, "Name"), "Blue Study");
    EXPECT_TRUE(Row(1).Find("Play")->gameObject().ActiveSelf());
    EXPECT_TRUE(Row(1).Find("Share")->gameObject().ActiveSelf());
    EXPECT_EQ(RowText(2, "Name"), "my_broken");
    EXPECT_THAT(RowText(2, "Problem"), StartsWith("broken: levels/my_broken.json: "));
    EXPECT_FALSE(Row(2).Find("Play")->gameObject().ActiveSelf());
    EXPECT_FALSE(Row(2).Find("Share")->gameObject().ActiveSelf());
    EXPECT_EQ(RowText(3, "Name"), "Tiny Den");
    EXPECT_FALSE(Row(4).gameObject().ActiveSelf()) << "only three levels";
    EXPECT_THAT(Notice(), testing::IsEmpty());
    EXPECT_FALSE(List().transform().Find("Panel")->Find("Next")->gameObject().ActiveSelf());
}

// Played from the list, a level replaces the town at once and is won as any level is; the win
// earns nothing and keeps the level number, and the game then goes on with the player's own
// level from the town. On disk too.
TEST_F(MainSceneMyLevels, PlayFromTheListIsPlayedOutsideTheListAndGivesTheTownBack) {
    const std::string own = Objects().gameManager->CurrentLevelData()->LevelName();
    OpenList();
    Tap(*Objects().myLevelPlay[0]);
    EXPECT_FALSE(List().gameObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Phases().OutsideList(); }, 64));
    EXPECT_EQ(Phases().CurrentLevelData()->LevelName(), "Blue Study");
    EXPECT_EQ(Phases().CurrentLevelData()->Reward(), 0);
    EXPECT_NE(Phases().CurrentPhase(), Phase::Town);
    EXPECT_FALSE(Visible(Objects().settingsView));

    auto& autoplay = app->GetScene()
                         .CreateGameObject("Autoplay")
                         .AddComponent<FlowAutoplay>(Objects(), FlowAutoplay::Options{1, {}});
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().winView); }, 64 * 300));
    // Nothing was earned, so there is nothing for an ad to double.
    EXPECT_FALSE(Objects().claimX2Button->gameObject().ActiveInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return app->QuitRequested(); }, 64 * 300));
    EXPECT_EQ(autoplay.LevelsWon(), 1);
    autoplay.SetEnabled(false);
    ASSERT_TRUE(RunUntil(
        [&] { return Phases().CurrentPhase() == Phase::Town && !Phases().LevelCompleted(); }));
    EXPECT_FALSE(Phases().OutsideList());
    EXPECT_EQ(Objects().gameManager->CurrentLevelData()->LevelName(), own);
    const PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(player.CurrentLevelIndex, kLevelNumber);
    EXPECT_EQ(player.Coins, kCoins);

    Launch();
    EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, kLevelNumber);
    EXPECT_EQ(PlayerData::Instance().Coins, kCoins);
}

// A restart plays the player's level again; clearing the progress drops it for a new player's
// first level.
TEST_F(MainSceneMyLevels, ARestartPlaysTheLevelAgainAndClearingTheProgressDropsIt) {
    OpenList();
    Tap(*Objects().myLevelPlay[0]);
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
    Phases().RestartLevel();
    ASSERT_TRUE(RunUntil([&] { return !Phases().LevelCompleted(); }, 64));
    EXPECT_TRUE(Phases().OutsideList());
    EXPECT_EQ(Phases().CurrentLevelData()->LevelName(), "Blue Study");

    Objects().settingsPanel->ClearData();
    ASSERT_TRUE(RunUntil(
        [&] { return Phases().CurrentPhase() == Phase::Town && !Phases().LevelCompleted(); }));
    EXPECT_FALSE(Phases().OutsideList());
    EXPECT_EQ(Objects().gameManager->CurrentLevelData()->LevelName(),
              Shipped().database.levelList->Levels().front()->LevelName());
}

// Share puts the level's code on the clipboard and says so; the code is the level. Without a
// clipboard it says where the code is instead.
TEST_F(MainSceneMyLevels, ShareCopiesACodeThatDecodesToTheLevel) {
    for (const bool works : {true, false}) {
        SCOPED_TRACE(works);
        FakeClipboard clipboard(works);
        engine::Clipboard::SetShared(&clipboard);
        OpenList();
        Tap(*Objects().myLevelShare[0]);
        const LevelCode::Encoded code = LevelCode::Encode(made);
        ASSERT_FALSE(code.code.empty());
        if (works) {
            ASSERT_TRUE(clipboard.copied.has_value());
            EXPECT_EQ(*clipboard.copied, code.code);
            const LevelCode::Decoded decoded =
                LevelCode::Decode(*clipboard.copied, Shipped().database);
            ASSERT_TRUE(decoded.draft.has_value()) << decoded.error;
            EXPECT_EQ(*decoded.draft, made);
            EXPECT_EQ(Notice(), "Level code copied to the clipboard");
        } else {
            EXPECT_EQ(Notice(), "The code could not be copied; the log has it");
        }
        EXPECT_EQ(Phases().CurrentPhase(), Phase::Town) << "sharing plays nothing";
        engine::Clipboard::SetShared(nullptr);
        Tap(*List()
                 .transform()
                 .Find("Panel")
                 ->Find("Close")
                 ->gameObject()
                 .GetComponent<engine::Button>());
        Objects().settingsPanel->ExitView();
        ASSERT_TRUE(RunUntil([&] { return !Visible(Objects().settingsView); }, 64));
    }
}

}  // namespace
}  // namespace game
