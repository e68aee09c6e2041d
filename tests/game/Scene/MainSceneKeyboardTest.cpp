#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyInput.h"
#include "engine/render/Camera.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/services/ads/LocalAdView.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/View.h"
#include "game/Base/TransformExtension.h"
#include "game/InGame/Controls/MetaHouseKeys.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Meta/MetaHouse.h"
#include "game/InGame/Meta/MetaRoom.h"
#include "game/InGame/PhaseManager.h"
#include "game/Player/PlayerData.h"
#include "game/Scene/DecorationAutoplay.h"
#include "game/Scene/MetaHouseEntry.h"
#include "game/UI/Common/QuestionPanel.h"
#include "game/UI/InGame/HousePreviewTapHandler.h"
#include "game/UI/InGame/SelectionButtons.h"
#include "game/UI/InGame/TapForPaintPanel.h"
#include "game/UI/Rate/RateController.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

using engine::Button;
using engine::Key;

// Every screen played with the keyboard alone: Tab must reach each button a finger could press
// on the screen in front, and Enter must press it.
class MainSceneKeyboard : public MainSceneTest {
protected:
    void Press(Key key, bool shift = false) {
        app->Keys().Queue(key, shift);
        Frames(1);
    }

    engine::FocusRing& Ring() const {
        return *app->GetScene().FindObjectOfType<engine::FocusRing>();
    }

    // What a round of Tabs focuses, in order: until the first focus comes back.
    std::vector<Button*> TabRound() {
        std::vector<Button*> visited;
        for (int i = 0; i < 80; ++i) {
            Press(Key::Tab);
            Button* focused = Ring().Focused();
            if (focused == nullptr) continue;
            if (!visited.empty() && focused == visited.front()) break;
            if (std::find(visited.begin(), visited.end(), focused) == visited.end())
                visited.push_back(focused);
        }
        return visited;
    }

    // The live buttons under `root` that a finger could press.
    static std::vector<Button*> ButtonsUnder(engine::GameObject& root) {
        std::vector<Button*> buttons;
        for (Button* button : root.GetComponentsInChildren<Button>(false)) {
            if (button->IsActiveAndEnabled() && button->IsInteractable()) buttons.push_back(button);
        }
        return buttons;
    }

    // Tab reaches every live button under each root, and Shift+Tab goes round the other way.
    void ExpectEveryButtonReached(const std::string& screen,
                                  const std::vector<engine::GameObject*>& roots) {
        const std::vector<Button*> visited = TabRound();
        std::size_t expected = 0;
        for (engine::GameObject* root : roots) {
            for (Button* button : ButtonsUnder(*root)) {
                ++expected;
                EXPECT_NE(std::find(visited.begin(), visited.end(), button), visited.end())
                    << screen << ": Tab never reaches " << button->gameObject().Name();
            }
        }
        EXPECT_GT(expected, 0u) << screen;
        if (visited.size() < 2) return;
        Ring().Focus(visited[1]);
        Press(Key::Tab, true);
        EXPECT_EQ(Ring().Focused(), visited[0]) << screen << ": Shift+Tab goes back";
    }

    // Tabs to `button` and presses Enter on it.
    void PressWithKeys(const Button& button) {
        for (int i = 0; i < 80 && Ring().Focused() != &button; ++i) Press(Key::Tab);
        ASSERT_EQ(Ring().Focused(), &button) << button.gameObject().Name() << " is never focused";
        Press(Key::Return);
        Frames(1);
    }

    // The object of that name under `of`; the test stops when there is none.
    static engine::GameObject& Part(engine::Component& of, const std::string& name) {
        engine::Transform* found = TransformExtension::FindDeepChild(of.transform(), name);
        if (found == nullptr) throw std::runtime_error("no " + name);
        return found->gameObject();
    }
    static Button& Named(engine::Component& of, const std::string& name) {
        Button* button = Part(of, name).GetComponent<Button>();
        if (button == nullptr) throw std::runtime_error(name + " is no button");
        return *button;
    }

    static Button& ButtonOf(const engine::Component& component) {
        return *component.gameObject().GetComponent<Button>();
    }

    void StartWithKeys() {
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64 * 3));
        ExpectEveryButtonReached("consent", {&Objects().consentView->gameObject()});
        PressWithKeys(*Objects().consentAccept);
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
        Frames(32);
    }

    void ChooseADesignWithKeys() {
        ASSERT_TRUE(RunUntil([&] { return Visible(Objects().designView); }));
        Frames(32);
        ExpectEveryButtonReached("design list", {&Objects().designView->gameObject()});
        const std::vector<Button*> round = TabRound();
        const auto entry = std::find_if(round.begin(), round.end(), [](const Button* button) {
            return button->gameObject().Name() == "DesignPreview";
        });
        ASSERT_NE(entry, round.end());
        PressWithKeys(**entry);
        // The paint area under the list paints the room a share at each press, and the
        // decorating follows once it is painted.
        PressWithKeys(ButtonOf(*Objects().paintPanel));
        for (int press = 0; press < 20 && Phases().CurrentPhase() != Phase::Decoration; ++press) {
            Frames(12);
            Press(Key::Return);
        }
        ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }));
        Frames(32);
    }
};

TEST_F(MainSceneKeyboard, KeysAloneTakeAFreshInstallThroughALevelAndItsAd) {
    Launch();
    StartWithKeys();
    ExpectEveryButtonReached("town", {&Objects().townView->gameObject()});
    // The house itself is focusable: Enter on it starts the level.
    PressWithKeys(ButtonOf(*Objects().houseTap));
    ChooseADesignWithKeys();

    ExpectEveryButtonReached("decorate", {&Objects().hudView->gameObject()});
    auto& player = app->GetScene()
                       .CreateGameObject("KeyPlayer")
                       .AddComponent<DecorationAutoplay>(
                           *Objects().itemsController, false, DecorationAutoplay::Input::Keys,
                           DecorationAutoplay::Helpers{Objects().selectionButtons->TurnButton(),
                                                       Objects().keyboard});
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().winView); }));
    EXPECT_EQ(Objects().itemsController->Placements().drag, 0);
    EXPECT_GT(Objects().itemsController->Placements().key, 0);
    app->GetScene().Destroy(player.gameObject());
    Frames(64 * 4);  // the caption lands and the buttons come

    ExpectEveryButtonReached("win", {&Objects().winView->gameObject()});
    ASSERT_TRUE(RunUntil([&] { return Objects().claimX2Button->IsInteractable(); }));
    PressWithKeys(*Objects().claimX2Button);
    engine::LocalAdView* ad = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        ad = Objects().adNetwork->View();
        return ad != nullptr && ad->gameObject().ActiveInHierarchy() &&
               ad->CloseButton()->IsInteractable();
    }));
    ExpectEveryButtonReached("ad", {&ad->gameObject()});
    PressWithKeys(*ad->CloseButton());
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
    EXPECT_EQ(PlayerData::Instance().CurrentLevelIndex, 2);
}

// An item chosen by Tab is aimed at a cell where it fits, so Enter puts it down at once, even
// where the room's middle is already taken.
TEST_F(MainSceneKeyboard, EnterRightAfterTabPutsEachItemDown) {
    Launch();
    StartWithKeys();
    PressWithKeys(ButtonOf(*Objects().houseTap));
    ChooseADesignWithKeys();
    ItemsMovementManager& items = *Objects().itemsController;
    for (int placed = 1; !Visible(Objects().winView) && placed <= 8; ++placed) {
        for (int i = 0; i < 20 && items.SelectedItem() == nullptr; ++i) Press(Key::Tab);
        ASSERT_NE(items.SelectedItem(), nullptr) << "Tab selects an item";
        EXPECT_TRUE(items.FitsWhereAimed()) << "item " << items.SelectedItem()->Id();
        Press(Key::Return);
        Frames(32);
        EXPECT_EQ(items.Placements().key, placed);
    }
    EXPECT_TRUE(RunUntil([&] { return Visible(Objects().winView); }));
}

TEST_F(MainSceneKeyboard, KeysReachTheSettingsAndTheRestartQuestion) {
    Launch();
    StartWithKeys();
    PressWithKeys(*Objects().settingsButton);
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().settingsView); }, 64 * 2));
    ExpectEveryButtonReached("settings", {&Objects().settingsView->gameObject()});
    PressWithKeys(Named(*Objects().settingsView, "Comfort"));
    ExpectEveryButtonReached("comfort", {&Part(*Objects().settingsView, "ComfortPanel")});
    PressWithKeys(Named(*Objects().settingsView, "ComfortDone"));
    Press(Key::Escape);  // lets the focus go; the panel's own close button shuts it
    PressWithKeys(Named(*Objects().settingsView, "Close"));
    ASSERT_TRUE(RunUntil([&] { return !Visible(Objects().settingsView); }, 64 * 2));

    PressWithKeys(ButtonOf(*Objects().houseTap));
    ChooseADesignWithKeys();
    PressWithKeys(*Objects().restartButton);
    ASSERT_TRUE(RunUntil([&] { return Objects().questionYes->IsActiveAndEnabled(); }, 64 * 2));
    Frames(32);
    ExpectEveryButtonReached("question", {&Objects().question->gameObject()});
    PressWithKeys(*Objects().questionNo);
    Frames(64);
    EXPECT_EQ(Phases().CurrentPhase(), Phase::Decoration);
}

TEST_F(MainSceneKeyboard, KeysReachTheMetaHouseAndTheRatePrompt) {
    Launch();
    StartWithKeys();
    PressWithKeys(*Objects().metaHouseButton);
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().metaHouseView); }));
    Frames(64);
    ExpectEveryButtonReached("meta house", {&Objects().metaHouseView->gameObject()});
    // The rooms come before the buttons: the ring outlines the chosen one, the arrows step
    // along the row, and Enter opens its upgrade screen.
    const auto& keys = *app->GetScene().FindObjectOfType<MetaHouseKeys>();
    const int rooms = static_cast<int>(Objects().metaHouse->InstantiatedRooms().size());
    ASSERT_GE(rooms, 2);
    Ring().Clear();
    Press(Key::Tab);
    ASSERT_EQ(keys.ChosenRoom(), std::optional<int>(0));
    EXPECT_TRUE(Ring().Outlining());
    EXPECT_EQ(Ring().Focused(), nullptr);
    Press(Key::Tab, true);  // from the first room back to the last button, and on again
    EXPECT_EQ(keys.ChosenRoom(), std::nullopt);
    EXPECT_NE(Ring().Focused(), nullptr);
    Press(Key::Tab);
    EXPECT_EQ(keys.ChosenRoom(), std::optional<int>(0));
    std::vector<int> stepped;
    for (int i = 0; i < rooms; ++i) {
        Press(Key::Left);
        Frames(8);
        stepped.push_back(keys.ChosenRoom().value_or(-1));
    }
    // Whichever way Left goes along the row, it reaches the far end and stays there; past the
    // newest room stands the add-room control.
    EXPECT_EQ(stepped.back(), stepped.front() == 1 ? rooms : 0)
        << ::testing::PrintToString(stepped);
    if (keys.ChosenRoom() == std::optional<int>(rooms)) Press(Key::Right);
    ASSERT_TRUE(keys.ChosenRoom().has_value());
    const int chosen = *keys.ChosenRoom();
    ASSERT_LT(chosen, rooms);
    Frames(64);  // the camera pans to it
    const engine::Vector3 at = Objects().mainCamera->WorldToScreenPoint(
        Objects()
            .metaHouse->InstantiatedRooms()[static_cast<std::size_t>(chosen)]
            ->transform()
            .Position());
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, 540.0f) << "the chosen room is in view";
    Press(Key::Return);
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().metaUpgradeView); }));
    Frames(32);
    EXPECT_FALSE(Ring().Outlining());
    ExpectEveryButtonReached("room upgrade", {&Objects().metaUpgradeView->gameObject()});
    PressWithKeys(*Objects().metaUpgradeClose);
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().metaHouseView); }));
    Frames(32);
    // Just before the buttons: the add-room control, which Enter presses.
    Ring().Focus(engine::FocusRing::Reachable(app->GetScene()).front());
    Press(Key::Tab, true);
    EXPECT_EQ(keys.ChosenRoom(), std::optional<int>(rooms));
    Press(Key::Return);
    Frames(8);
    EXPECT_EQ(Objects().metaHouse->InstantiatedRooms().size(), static_cast<std::size_t>(rooms + 1));
    PressWithKeys(*Objects().metaBack);
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));

    Objects().rateController->ShowView();
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().rateView); }, 64 * 2));
    ExpectEveryButtonReached("rate", {&Objects().rateView->gameObject()});
    PressWithKeys(*Objects().rateLater);
    ASSERT_TRUE(RunUntil([&] { return !Visible(Objects().rateView); }, 64 * 2));
}

}  // namespace
}  // namespace game
