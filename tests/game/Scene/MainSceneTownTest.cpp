#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Meta/MetaHouse.h"
#include "game/Player/PlayerData.h"
#include "game/Scene/FlowAutoplay.h"
#include "game/Scene/MetaHouseEntry.h"
#include "game/UI/InGame/CoinsUI.h"
#include "game/UI/InGame/HousePreviewTapHandler.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

using engine::Vector2;

class MainSceneTown : public MainSceneTest {
protected:
    void AcceptConsent() {
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64));
        Tap(*Objects().consentAccept);
    }
    [[nodiscard]] static bool Shown(const engine::Component& element) {
        return element.gameObject().ActiveInHierarchy();
    }
};

// Restarting is ignored in the town and while the level loads: the button is not there, on the
// first town view of a launch as on every later one, and it is there in every phase it works in.
TEST_F(MainSceneTown, TheRestartButtonShowsExactlyWhereRestartingWorks) {
    Launch();
    app->GetScene()
        .CreateGameObject("Autoplay")
        .AddComponent<FlowAutoplay>(Objects(), FlowAutoplay::Options{2, {}});
    std::map<Phase, std::set<bool>> shownIn;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!Phases().LevelCompleted())
                shownIn[Phases().CurrentPhase()].insert(Shown(*Objects().restartButton));
            return app->QuitRequested();
        },
        64 * 600));
    EXPECT_EQ(shownIn[Phase::Town], std::set<bool>{false});
    EXPECT_EQ(shownIn[Phase::LevelLoading], std::set<bool>{false});
    EXPECT_EQ(shownIn[Phase::ChoosingRoomDesign], std::set<bool>{true});
    EXPECT_EQ(shownIn[Phase::Decoration], std::set<bool>{true});
    EXPECT_EQ(shownIn[Phase::LevelCompleted], std::set<bool>{true});
}

// The fireplace room is not repainted: no design list (which would still hold the last room's
// designs), so no design to pick or to buy, only its own prompt; its taps go to the room.
TEST_F(MainSceneTown, TheSpecialRoomShowsItsTapPromptAndSellsNothing) {
    const auto& levels = Shipped().database.levelList->Levels();
    const auto fireplace = std::find_if(levels.begin(), levels.end(), [](const auto& level) {
        return level->RoomData()->IsSpecialRoom();
    });
    ASSERT_NE(fireplace, levels.end());
    // The level before it is won first, so the design panel has held another room's designs.
    const int before = static_cast<int>(fireplace - levels.begin());
    ASSERT_GE(before, 1);
    Launch();
    AcceptConsent();
    PlayerData::Instance().CurrentLevelIndex = before;
    PlayerData::Instance().TutorialCompleted = true;
    PlayerData::Instance().Save();
    Launch();
    auto& autoplay = app->GetScene()
                         .CreateGameObject("Autoplay")
                         .AddComponent<FlowAutoplay>(Objects(), FlowAutoplay::Options{1, {}});
    ASSERT_TRUE(RunUntil([&] { return PlayerData::Instance().CurrentLevelIndex == before + 1; }));
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
    app->GetScene().Destroy(autoplay);
    PlayerData::Instance().Coins = 5000;
    Frames(32);
    Tap(*Objects().houseTap);
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
    Frames(32);
    EXPECT_FALSE(Visible(Objects().designView));
    EXPECT_TRUE(Visible(Objects().specialRoomPromptView));

    // Taps along the bottom band, where the design list lies in other rooms.
    const Vector2 screen(app->ScreenSize());
    for (float x = 0.1f; x < 1.0f; x += 0.2f) {
        const Vector2 at{screen.x * x, screen.y * 0.08f};
        app->Input().PointerDown(at);
        Frames(1);
        app->Input().PointerUp(at);
        Frames(16);
    }
    EXPECT_EQ(PlayerData::Instance().Coins, 5000);
    EXPECT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }, 64 * 5))
        << "the taps went to the room";
    EXPECT_FALSE(Visible(Objects().specialRoomPromptView));
}

// Once the house is tapped the level is on its way: the meta house is no longer offered, and a
// tap where its button was opens nothing.
TEST_F(MainSceneTown, TheHouseButtonGoesOnceTheHouseIsTapped) {
    Launch();
    AcceptConsent();
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
    engine::Button& button = *Objects().metaHouseButton;
    ASSERT_TRUE(Shown(button));
    const auto corners = engine::RectTransform::Of(button.gameObject()).WorldCorners();
    const Vector2 where((corners[0] + corners[2]) * 0.5f);

    Tap(*Objects().houseTap);
    EXPECT_FALSE(Shown(button));
    app->Input().PointerDown(where);
    Frames(1);
    app->Input().PointerUp(where);
    Frames(1);
    EXPECT_FALSE(Objects().metaEntry->IsOpen());
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
    EXPECT_FALSE(Shown(button));
}

// Whatever phase began while the house was open, closing it gives back that phase's light, not
// the town's that was there when it opened.
TEST_F(MainSceneTown, LeavingTheHouseGivesBackTheLightOfThePhaseShowing) {
    Launch();
    AcceptConsent();
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
    engine::Transform& light = app->GetScene().FindWithTag("DirectionLight")->transform();
    Tap(*Objects().houseTap);
    Objects().metaEntry->Open();  // in the house's shrink, as the button once allowed
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
    Frames(64);  // the level's light has turned
    Objects().metaEntry->Close();

    engine::GameObject& probe = app->GetScene().CreateGameObject("Probe");
    const engine::Vector3 level = Phases().CurrentLevelData()->LightRotation();
    probe.transform().SetEulerAngles(level);
    const float dot = std::abs(glm::dot(light.Rotation(), probe.transform().Rotation()));
    EXPECT_NEAR(dot, 1.0f, 1e-4f) << "the room keeps the level's light";
}

// The house's rooms are upgraded for a price: the balance is shown in the house and on its
// upgrade screen, as it stands each time the house opens.
TEST_F(MainSceneTown, TheMetaHouseShowsTheCoinBalance) {
    Launch();
    AcceptConsent();
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
    const CoinsUI& coins = *Objects().metaCoins;
    const auto Amount = [&] {
        return coins.gameObject().GetComponentInChildren<engine::Text>()->GetText();
    };
    for (const int balance : {1234, 77}) {
        PlayerData::Instance().Coins = balance;
        Tap(*Objects().metaHouseButton);
        ASSERT_TRUE(Objects().metaEntry->IsOpen());
        Frames(32);
        EXPECT_TRUE(Shown(coins));
        EXPECT_EQ(Amount(), std::to_string(balance));
        const engine::View* balanceView =
            coins.transform().Parent()->gameObject().GetComponent<engine::View>();
        EXPECT_TRUE(Visible(balanceView));
        Tap(*Objects().metaBack);
        ASSERT_FALSE(Objects().metaEntry->IsOpen());
    }
}

}  // namespace
}  // namespace game
