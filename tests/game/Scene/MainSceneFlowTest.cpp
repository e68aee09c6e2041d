#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/events/EventBus.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/InGame/Events/GameEvents.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/GameManager.h"
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"
#include "game/InGame/Levels/LevelCompletePhase.h"
#include "game/InGame/Meta/MetaHouse.h"
#include "game/InGame/Meta/MetaHouseData.h"
#include "game/InGame/Meta/MetaRoom.h"
#include "game/InGame/Meta/MetaRoomObjects.h"
#include "game/Player/PlayerData.h"
#include "game/Scene/FlowAutoplay.h"
#include "game/Scene/MetaHouseEntry.h"
#include "game/Tutorials/TutorialStage.h"
#include "game/UI/Common/QuestionPanel.h"
#include "game/UI/Common/SettingsPanel.h"
#include "game/UI/InGame/CoinsUI.h"
#include "game/UI/InGame/HousePreviewTapHandler.h"
#include "game/UI/InGame/LevelHint.h"
#include "game/UI/InGame/LevelProgressBar.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

class MainSceneFlow : public MainSceneTest {
protected:
    void AcceptConsent() {
        if (PlayerData::Instance().PrivacyAndTermsAccepted) return;
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64));
        Tap(*Objects().consentAccept);
    }

    std::shared_ptr<const LevelData> Level(const std::string& id) const {
        return Shipped().database.levels.at(id);
    }
    // The level at this place (from 1) of the list.
    std::shared_ptr<const LevelData> Listed(std::size_t position) const {
        return Shipped().database.levelList->Levels().at(position - 1);
    }

    // The analytics events of that name, as a peer reading the file sees them.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const std::string& line : AnalyticsLines()) {
            nlohmann::json event = nlohmann::json::parse(line);
            if (event.at("event") == name) found.push_back(event);
        }
        return found;
    }

    template <class T>
    T& OnFlow() const {
        return *Phases().gameObject().GetComponent<T>();
    }

public:
    void OnGameStarted() { gameStartedAt.push_back(app->GetTime().UnscaledTimeExact()); }

protected:
    MainSceneFlow* Self() { return this; }
    std::vector<double> gameStartedAt;
};

TEST_F(MainSceneFlow, AFreshInstallAsksForConsentAndStartsOneRealSecondAfterIt) {
    Launch();
    app->Events().Register(GameEvents::GameStarted, Self(), &MainSceneFlow::OnGameStarted);
    Frames(64);
    EXPECT_TRUE(Visible(Objects().consentView));
    EXPECT_FALSE(Visible(Objects().townView));
    EXPECT_TRUE(gameStartedAt.empty());

    Tap(*Objects().consentAccept);
    const double acceptedAt = app->GetTime().UnscaledTimeExact() - kFrame;
    EXPECT_EQ(Objects().consentView->GetState(), engine::View::State::Hidden);
    EXPECT_TRUE(PlayerData::Instance().PrivacyAndTermsAccepted);
    ASSERT_TRUE(RunUntil([&] { return !gameStartedAt.empty(); }, 128));
    EXPECT_NEAR(gameStartedAt.front() - acceptedAt, 1.0, kFrame * 1.5);
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }, 64));
    EXPECT_EQ(Phases().CurrentPhase(), Phase::Town);
    EXPECT_EQ(Objects().graph->CurrentNode(), "TownPhase");
    app->Events().Unregister(GameEvents::GameStarted, Self(), &MainSceneFlow::OnGameStarted);

    Launch();  // the consent is remembered
    Frames(2);
    EXPECT_NE(Objects().consentView->GetState(), engine::View::State::Visible);
    EXPECT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Town; }, 128));
}

// A debug run skips the town; every phase hands over to the next on the following frame, and
// the pass-through phase lasts exactly one frame.
// "Record this session" is offered only where the platform records sessions: a switch that
// changes nothing would tell the player something untrue.
TEST_F(MainSceneFlow, TheSettingsOfferTheRecordingSwitchOnlyWhereSessionsAreRecorded) {
    for (const bool recorded : {true, false}) {
        SCOPED_TRACE(recorded);
        sessionsRecorded = recorded;
        Launch();
        const engine::Transform* panel = Objects().settingsView->transform().Find("Panel");
        ASSERT_NE(panel, nullptr);
        const engine::Transform* row = panel->Find("Recording");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->gameObject().ActiveSelf(), recorded);
    }
}

// "Save replay" only where the platform can hand the recording over, and it calls the platform.
TEST_F(MainSceneFlow, TheSettingsOfferSaveReplayOnlyWhereThePlatformHandsItOver) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered);
        int asked = 0;
        saveReplay = offered ? std::function<bool()>([&asked] { return ++asked > 0; }) : nullptr;
        Launch();
        const engine::Transform* panel = Objects().settingsView->transform().Find("Panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Find("SaveReplay") != nullptr, offered);
        // Its own row under "My levels"; without it the rows close up.
        const auto rowY = [panel](const char* name) {
            return engine::RectTransform::Of(panel->Find(name)->gameObject()).AnchoredPosition().y;
        };
        const float step = rowY("Recording") - rowY("MyLevels");
        EXPECT_GT(step, 0.0f);
        if (offered) {
            EXPECT_FLOAT_EQ(rowY("MyLevels") - rowY("SaveReplay"), step);
        }
        EXPECT_FLOAT_EQ(rowY("MyLevels") - rowY("ClearProgress"), (offered ? 2.0f : 1.0f) * step);
        Objects().settingsPanel->SaveReplay();
        EXPECT_EQ(asked, offered ? 1 : 0);
    }
}

// "Create" is offered only where there is an editor to open, and a tap on it opens it.
TEST_F(MainSceneFlow, TheSettingsOfferCreateOnlyWhereThereIsAnEditor) {
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor);
        int opened = 0;
        openEditor = editor ? std::function<void()>([&] { ++opened; }) : nullptr;
        Launch();
        AcceptConsent();
        const engine::Transform* panel = Objects().settingsView->transform().Find("Panel");
        ASSERT_NE(panel, nullptr);
        const engine::Transform* create = panel->Find("Create");
        EXPECT_EQ(create != nullptr, editor);
        // It shares the row of "My levels", which takes the whole row without it.
        const engine::RectTransform& myLevels =
            engine::RectTransform::Of(panel->Find("MyLevels")->gameObject());
        if (!editor) {
            EXPECT_FLOAT_EQ(myLevels.AnchoredPosition().x, 0.0f);
            continue;
        }
        const engine::RectTransform& createRect = engine::RectTransform::Of(create->gameObject());
        EXPECT_FLOAT_EQ(createRect.AnchoredPosition().y, myLevels.AnchoredPosition().y);
        EXPECT_LT(myLevels.AnchoredPosition().x, 0.0f);
        EXPECT_GT(createRect.AnchoredPosition().x, 0.0f);
        ASSERT_TRUE(RunUntil(
            [&] {
                return Objects().settingsButton->IsInteractable() &&
                       Objects().settingsButton->gameObject().ActiveInHierarchy();
            },
            240));
        Tap(*Objects().settingsButton);
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().settingsView); }, 120));
        Frames(30);
        Tap(*create->gameObject().GetComponent<engine::Button>());
        EXPECT_EQ(opened, 1);
    }
}

TEST_F(MainSceneFlow, PhasesRunInOrderWithOneFramePerTransition) {
    Launch(Level("level_01"));
    AcceptConsent();
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
    OnFlow<ChoosingRoomDesignPhase>().OnNextClick();
    std::vector<Phase> seen;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        seen.push_back(Phases().CurrentPhase());
    }
    EXPECT_EQ(seen,
              (std::vector<Phase>{Phase::ChoosingRoomSet, Phase::Decoration, Phase::Decoration}));

    const int levelBefore = PlayerData::Instance().CurrentLevelIndex;
    app->Events().Execute(LevelEvents::OnLevelCompleted);
    Frames(1);
    EXPECT_EQ(Phases().CurrentPhase(), Phase::LevelCompleted);
    EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, levelBefore + 1);
    EXPECT_TRUE(PlayerData::Instance().TutorialCompleted);
    ASSERT_EQ(Events("level_finish").size(), 1u);
    EXPECT_EQ(Events("level_finish")[0]["params"]["level"], levelBefore);
    EXPECT_EQ(Events("level_finish")[0]["params"]["result"], "win");

    OnFlow<LevelCompletePhase>().OnNextButtonClick();
    Frames(1);
    EXPECT_TRUE(Phases().LevelCompleted());
    EXPECT_EQ(app->GetScene().FindWithTag("Room"), nullptr);
    // The next level starts once more than 0.2 s of game time has passed.
    int waited = 0;
    ASSERT_TRUE(RunUntil([&] { return !Phases().LevelCompleted() || (++waited, false); }, 64));
    EXPECT_EQ(waited, 13);  // 13 frames of 1/64 s is the first total above 0.2 s
    EXPECT_EQ(Phases().CurrentPhase(), Phase::LevelLoading);
    EXPECT_EQ(Events("level_start").size(), 2u);
}

TEST_F(MainSceneFlow, SpentTimeIsRoundedUpToWholeSeconds) {
    struct Case {
        int frames;  // from the start of loading to the frame that sees the win
        int reported;
    };
    for (const Case c : {Case{61 * 64, 61}, Case{61 * 64 + 13, 62}}) {
        Launch(Level("level_01"));
        AcceptConsent();
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::LevelLoading; }));
        // Loading began during the frame just run.
        const double start = app->GetTime().UnscaledTimeExact();
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
        OnFlow<ChoosingRoomDesignPhase>().OnNextClick();
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }));
        const int done = static_cast<int>((app->GetTime().UnscaledTimeExact() - start) * 64.0);
        Frames(c.frames - done - 1);
        app->Events().Execute(LevelEvents::OnLevelCompleted);
        Frames(1);
        ASSERT_EQ(Phases().CurrentPhase(), Phase::LevelCompleted);
        EXPECT_EQ(Events("level_finish").back()["params"]["time"], c.reported) << c.frames;
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class MainSceneRestart : public MainSceneFlow {
protected:
    // A normal run, through the town, up to `phase`.
    void PlayUpTo(Phase phase) {
        Launch();
        AcceptConsent();
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
        if (phase == Phase::Town) return;
        Tap(*Objects().houseTap);
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() != Phase::Town; }));
        if (phase == Phase::LevelLoading) return;
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
        if (phase == Phase::ChoosingRoomDesign) return;
        OnFlow<ChoosingRoomDesignPhase>().OnNextClick();
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }));
        if (phase == Phase::Decoration) return;
        app->Events().Execute(LevelEvents::OnLevelCompleted);
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::LevelCompleted; }));
    }

public:
    void OnLevelRestart() { ++restarts; }

protected:
    MainSceneRestart* Me() { return this; }
    int restarts{0};
};

TEST_F(MainSceneRestart, RestartsTheLevelFromTheThreeRestartablePhasesOnly) {
    struct Case {
        Phase phase;
        bool restarts;
    };
    for (const Case c : {Case{Phase::Town, false}, Case{Phase::LevelLoading, false},
                         Case{Phase::ChoosingRoomDesign, true}, Case{Phase::Decoration, true},
                         Case{Phase::LevelCompleted, true}}) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        restarts = 0;
        PlayUpTo(c.phase);
        app->Events().Register(LevelEvents::OnLevelRestart, Me(),
                               &MainSceneRestart::OnLevelRestart);
        const std::size_t finishes = Events("level_finish").size();
        const bool hadRoom = app->GetScene().FindWithTag("Room") != nullptr;
        Phases().RestartLevel();
        EXPECT_EQ(Phases().LevelRestarted(), c.restarts);
        EXPECT_EQ(Phases().LevelCompleted(), c.restarts);
        EXPECT_EQ(restarts, c.restarts ? 1 : 0);
        EXPECT_EQ(Events("level_finish").size(), finishes + (c.restarts ? 1 : 0));
        if (!c.restarts) {
            EXPECT_EQ(Phases().CurrentPhase(), c.phase);
            continue;
        }
        EXPECT_TRUE(hadRoom);
        Frames(1);
        EXPECT_EQ(app->GetScene().FindWithTag("Room"), nullptr);
        // The level number is the one played, also after a win was taken back.
        EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, 1);
        EXPECT_EQ(Events("level_finish").back()["params"]["level"], 1);
        // A second press while the level is over changes nothing.
        Phases().RestartLevel();
        EXPECT_EQ(restarts, 1);
        EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, 1);
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Town; }, 64));
        EXPECT_FALSE(Phases().LevelRestarted());
    }
}

TEST_F(MainSceneRestart, OffersTheRatePromptAtALevelStartFromLevelFourEveryThreeMinutes) {
    struct Case {
        int levelNumber;
        bool rated;
        float secondsSinceLater;
        bool shown;
    };
    for (const Case c : {Case{3, false, 181.0f, false}, Case{4, true, 181.0f, false},
                         Case{4, false, 179.0f, false}, Case{4, false, 181.0f, true},
                         Case{9, false, 181.0f, true}}) {
        SCOPED_TRACE(c.levelNumber);
        PlayUpTo(Phase::ChoosingRoomDesign);
        PlayerData& player = PlayerData::Instance();
        player.CurrentLevelIndex = c.levelNumber;
        player.Rated = c.rated;
        player.LastRateTime = app->GetTime().UnscaledTime() - c.secondsSinceLater;
        Phases().RestartLevel();
        ASSERT_TRUE(RunUntil([&] { return !Phases().LevelCompleted(); }, 64));
        Frames(32);  // the prompt's fade runs on real time
        EXPECT_EQ(Visible(Objects().rateView), c.shown);
        EXPECT_EQ(app->GetTime().TimeScale(), c.shown ? 0.0f : 1.0f);
    }
}

// Clearing the progress from the settings brings the running game to a new player's state at
// once, whichever phase it is cleared in: the counter goes to no coins, the first level's town
// opens, and its design phase shows the tutorial with no design chosen. Winning it then counts
// as the first level's win.
TEST_F(MainSceneRestart, ClearingProgressStartsANewPlayersFirstLevelAtOnce) {
    for (const Phase phase : {Phase::Town, Phase::ChoosingRoomDesign, Phase::Decoration}) {
        SCOPED_TRACE(static_cast<int>(phase));
        Launch();
        AcceptConsent();
        PlayerData& old = PlayerData::Instance();
        old.CurrentLevelIndex = 5;
        old.Coins = 900;
        old.TutorialCompleted = true;
        old.LastDesignName = "Norse01";
        ASSERT_TRUE(old.Save());
        PlayUpTo(phase);
        ASSERT_EQ(Objects().gameManager->CurrentLevelData(), Listed(5));

        Objects().settingsPanel->RequestClearData();
        Objects().settingsPanel->ConfirmClearData();
        const PlayerData& player = PlayerData::Instance();
        EXPECT_EQ(Objects().coinsUI->DestinationCoins(), 0);
        ASSERT_TRUE(RunUntil(
            [&] { return Phases().CurrentPhase() == Phase::Town && !Phases().LevelCompleted(); },
            64));
        EXPECT_EQ(app->GetScene().FindWithTag("Room"), nullptr);
        EXPECT_EQ(Objects().gameManager->CurrentLevelData(), Level("level_01"));
        EXPECT_EQ(Objects().townLevelLabel->GetText(), Level("level_01")->LevelName());
        EXPECT_TRUE(RunUntil([&] { return Objects().coinsUI->CurrentCoins() == 0; }, 64));
        EXPECT_EQ(player.LastDesignName, "");

        Tap(*Objects().houseTap);
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
        EXPECT_TRUE(Objects().tutorial[0]->Started());
        EXPECT_EQ(OnFlow<ChoosingRoomDesignPhase>().NewDesign(), nullptr);
        OnFlow<ChoosingRoomDesignPhase>().OnNextClick();
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }));
        app->Events().Execute(LevelEvents::OnLevelCompleted);
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::LevelCompleted; }));
        EXPECT_EQ(player.CurrentLevelIndex, 2);
        EXPECT_EQ(player.Coins, Level("level_01")->Reward());
        EXPECT_EQ(Events("level_finish").back()["params"]["level"], 1);
    }
}

// The restart button asks first and says what a restart gives up; on the win screen that is the
// win's coins, which stay until the player agrees.
TEST_F(MainSceneRestart, TheRestartButtonAsksFirstAndSaysWhatIsLost) {
    const auto Detail = [&] {
        return Objects()
            .question->transform()
            .Find("Panel")
            ->Find("Detail")
            ->gameObject()
            .GetComponent<engine::Text>()
            ->GetText();
    };
    PlayUpTo(Phase::Decoration);
    Tap(*Objects().restartButton);
    ASSERT_TRUE(Objects().question->Asking());
    EXPECT_EQ(Detail(), "Everything you placed goes back to storage.");
    EXPECT_FALSE(Phases().LevelCompleted()) << "nothing happens before the answer";
    Tap(*Objects().questionNo);
    EXPECT_FALSE(Objects().question->Asking());
    EXPECT_EQ(Phases().CurrentPhase(), Phase::Decoration);
    EXPECT_FALSE(Phases().LevelCompleted());

    app->Events().Execute(LevelEvents::OnLevelCompleted);
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::LevelCompleted; }));
    Frames(32);
    const PlayerData& player = PlayerData::Instance();
    const int reward = Level("level_01")->Reward();
    ASSERT_EQ(player.Coins, reward);
    Tap(*Objects().restartButton);
    ASSERT_TRUE(Objects().question->Asking());
    EXPECT_EQ(Detail(), "You give back the " + std::to_string(reward) +
                            " coins of this win and play the level again.");
    EXPECT_EQ(player.Coins, reward);
    EXPECT_EQ(player.CurrentLevelIndex, 2);
    Tap(*Objects().questionYes);
    EXPECT_TRUE(Phases().LevelRestarted());
    EXPECT_EQ(player.Coins, 0);
    EXPECT_EQ(player.CurrentLevelIndex, 1);
}

// The progress bar belongs to its level: once a level is over (won or restarted) the next
// level's town and design views show it empty, not the last one's fill.
TEST_F(MainSceneRestart, TheNextLevelsTownAndDesignViewsShowAnEmptyProgressBar) {
    const auto Bar = [&] {
        return Objects().progressBar->gameObject().GetComponent<engine::Slider>()->Value();
    };
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "restarted");
        PlayUpTo(Phase::Decoration);
        app->Events().Execute(ItemEvents::ItemPlacedEvent, 0);
        Frames(64);
        ASSERT_GT(Bar(), 0.0f);
        if (won) {
            app->Events().Execute(LevelEvents::OnLevelCompleted);
            ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::LevelCompleted; }));
            OnFlow<LevelCompletePhase>().OnNextButtonClick();
        } else {
            Phases().RestartLevel();
        }
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
        EXPECT_EQ(Bar(), 0.0f);
        Tap(*Objects().houseTap);
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().designView); }));
        EXPECT_EQ(Bar(), 0.0f);
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The whole game through taps only, as the autoplayer plays it without a display: the
// tutorial walks through its four hints on the first level and never shows again, both
// rewards are doubled by a watched ad, and the save and the analytics agree.
TEST_F(MainSceneFlow, PlaysTwoLevelsThroughTapsWithTheTutorialOnTheFirstOnly) {
    Launch();
    auto& autoplay = app->GetScene()
                         .CreateGameObject("Autoplay")
                         .AddComponent<FlowAutoplay>(Objects(), FlowAutoplay::Options{2, {}});
    std::vector<int> hintsShown;  // stage numbers, as each starts
    std::vector<int> levelOfHint;
    std::array<bool, 4> wasStarted{};
    ASSERT_TRUE(RunUntil(
        [&] {
            for (std::size_t i = 0; i < wasStarted.size(); ++i) {
                const bool started = Objects().tutorial[i]->Started();
                if (started && !wasStarted[i]) {
                    hintsShown.push_back(static_cast<int>(i) + 1);
                    levelOfHint.push_back(PlayerData::Instance().CurrentLevelIndex);
                }
                wasStarted[i] = started;
            }
            return app->QuitRequested();
        },
        64 * 600));
    EXPECT_EQ(autoplay.LevelsWon(), 2);
    EXPECT_EQ(hintsShown, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(levelOfHint, (std::vector<int>{1, 1, 1, 1}));

    const PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(player.CurrentLevelIndex, 3);
    EXPECT_TRUE(player.TutorialCompleted);
    const int rewards = Level("level_01")->Reward() + Level("level_02")->Reward();
    EXPECT_EQ(player.Coins, 2 * rewards);
    EXPECT_EQ(Events("level_finish").size(), 2u);
    ASSERT_EQ(Events("video_ads_watch").size(), 2u);
    EXPECT_EQ(Events("video_ads_watch")[1]["params"]["result"], "watched");
    // Each level's decorating helper went with its level; a long run would pile them up.
    EXPECT_EQ(app->GetScene().Find("DecorationAutoplay"), nullptr);

    Launch();  // what was won is on disk
    EXPECT_EQ(PlayerData::Instance().Coins, 2 * rewards);
    EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, 3);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

int DecorationsShown(const MetaRoom& room) {
    int shown = 0;
    for (const MetaRoomObject& decoration : room.CurrentItems()->LevelObjects())
        shown += decoration.Item()->ActiveSelf() ? 1 : 0;
    return shown;
}

// From the town view into the meta house and back, through taps: a room upgraded three times
// shows more decorations, a room is added, and the level that was waiting plays on.
TEST_F(MainSceneFlow, TheMetaHouseOpensFromTheTownAndGivesTheLevelBack) {
    Launch();
    auto& autoplay = app->GetScene()
                         .CreateGameObject("Autoplay")
                         .AddComponent<FlowAutoplay>(Objects(), FlowAutoplay::Options{1, {}, true});
    ASSERT_TRUE(RunUntil([&] { return Objects().metaEntry->IsOpen(); }));
    EXPECT_EQ(Phases().CurrentPhase(), Phase::Town);
    ASSERT_TRUE(RunUntil([&] { return !Objects().metaHouse->InstantiatedRooms().empty(); }));
    // The tour takes the room nearest the add-room slot, where the house opens.
    const MetaRoom& visited = *Objects().metaHouse->InstantiatedRooms().back();
    const int shownAtFirst = DecorationsShown(visited);
    const std::size_t predefined = MetaHouseData::Instance().MetaRoomInfos.size();
    EXPECT_GE(predefined, 3u);

    ASSERT_TRUE(RunUntil([&] { return !Objects().metaEntry->IsOpen(); }));
    const std::vector<MetaRoomInfo>& rooms = MetaHouseData::Instance().MetaRoomInfos;
    ASSERT_EQ(rooms.size(), predefined + 1);
    EXPECT_EQ(rooms[predefined - 1].Level, 4);
    EXPECT_EQ(rooms.front().Level, 1);
    EXPECT_EQ(rooms.back().Level, 1);
    EXPECT_GT(DecorationsShown(visited), shownAtFirst);
    // The town was waiting all along; the level then plays to its end.
    EXPECT_EQ(Phases().CurrentPhase(), Phase::Town);
    EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, 1);
    ASSERT_TRUE(RunUntil([&] { return app->QuitRequested(); }, 64 * 300));
    EXPECT_EQ(autoplay.LevelsWon(), 1);
    // Upgrades spend nothing: the coins are the level's doubled reward.
    EXPECT_EQ(PlayerData::Instance().Coins, 2 * Level("level_01")->Reward());

    Launch();  // a new run starts the house again
    EXPECT_TRUE(MetaHouseData::Instance().MetaRoomInfos.empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The row is wider than the screen: the house opens at its newest end, a drag across empty sky
// pans towards the first rooms and stops at the row's end, and opens no room.
TEST_F(MainSceneFlow, ADragAcrossTheSkyPansAlongTheRowOfRooms) {
    Launch();
    AcceptConsent();
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
    Objects().metaEntry->Open();
    Frames(64);
    const auto& rooms = Objects().metaHouse->InstantiatedRooms();
    ASSERT_GE(rooms.size(), 3u);
    const auto onScreen = [&](const MetaRoom& room) {
        const engine::Vector3 at =
            Objects().mainCamera->WorldToScreenPoint(room.transform().Position());
        return at.x >= 0.0f && at.x <= 540.0f;
    };
    EXPECT_TRUE(onScreen(*rooms.back()));
    EXPECT_FALSE(onScreen(*rooms.front()));

    for (int stroke = 0; stroke < 4; ++stroke) {
        app->Input().PointerDown({500.0f, 760.0f});
        Frames(1);
        for (float x = 500.0f; x > 40.0f; x -= 46.0f) {
            app->Input().PointerMove({x, 760.0f});
            Frames(1);
        }
        app->Input().PointerUp({40.0f, 760.0f});
        Frames(1);
    }
    Frames(64);  // the brain follows the house camera
    EXPECT_TRUE(onScreen(*rooms.front()));
    EXPECT_FALSE(Visible(Objects().metaUpgradeView));
    const float x = Objects().mainCamera->transform().Position().x;
    // Past the end of the row the view stays put.
    app->Input().PointerDown({500.0f, 760.0f});
    Frames(1);
    app->Input().PointerMove({40.0f, 760.0f});
    Frames(1);
    app->Input().PointerUp({40.0f, 760.0f});
    Frames(64);
    EXPECT_NEAR(Objects().mainCamera->transform().Position().x, x, 1e-3f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The hint button in the decorating HUD, pressed by a finger: it lights a cell, reports
// "hint_used" with the level and the step, and the level is won for its usual reward.
TEST_F(MainSceneFlow, TheHintButtonLightsACellAndLeavesTheRewardAlone) {
    Launch();
    auto& autoplay = app->GetScene()
                         .CreateGameObject("Autoplay")
                         .AddComponent<FlowAutoplay>(Objects(), FlowAutoplay::Options{1, {}});
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }, 64 * 120));
    engine::GameObject* button = app->GetScene().Find("Hint");
    ASSERT_NE(button, nullptr);
    auto* hint = button->GetComponent<LevelHint>();
    ASSERT_NE(hint, nullptr);
    Frames(2);
    Tap(*button->GetComponent<engine::Button>());
    EXPECT_EQ(hint->CurrentStep(), LevelHint::Step::Cell);
    ASSERT_EQ(Events("hint_used").size(), 1u);
    EXPECT_EQ(Events("hint_used")[0]["params"]["step"], "cell");
    EXPECT_EQ(Events("hint_used")[0]["params"]["level"], 1);

    ASSERT_TRUE(RunUntil([&] { return app->QuitRequested(); }, 64 * 600));
    EXPECT_EQ(autoplay.LevelsWon(), 1);
    EXPECT_EQ(PlayerData::Instance().Coins, 2 * Level("level_01")->Reward());
    EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, 2);
}

}  // namespace
}  // namespace game
