#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/FlowAutoplay.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

using engine::Vector2;

class MainSceneTown : public MainSceneTest {
protected:
    void Tap(engine::Component& element) {
        const auto corners = engine::RectTransform::Of(element.gameObject()).WorldCorners();
        const Vector2 centre((corners[0] + corners[2]) * 0.5f);
        app->Input().PointerDown(centre);
        Frames(1);
        app->Input().PointerUp(centre);
        Frames(1);
    }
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
    app->GetScene().CreateGameObject("Autoplay").AddComponent<FlowAutoplay>(
        Objects(), FlowAutoplay::Options{2, {}});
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

}  // namespace
}  // namespace game
