/*
 * Runs four tutorial hint overlays on a simulated clock and checks what they show, how their
 * animations are timed and that touches pass through them. The fixture builds an application, a
 * canvas with a button filling it, and the overlays from one layout, whose points then serve as
 * the expected hand positions. Each test starts a stage, advances time with screen.Run and reads
 * back scale, alpha or position through the small static helpers. Time accumulates within a test,
 * so every check depends on the runs before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/Scene/Screens/TutorialScreen.h"
#include "game/Tutorials/TutorialFirstStage.h"
#include "game/Tutorials/TutorialFourthStage.h"
#include "game/Tutorials/TutorialSecondStage.h"
#include "game/Tutorials/TutorialThirdStage.h"
#include "tests/game/UI/Common/ScreenFixture.h"

namespace game {
namespace {

using engine::Vector2;

// Slack for scales and alphas reached by animation. Values that are set outright, such as a
// stage's alpha of 0 or 1, are compared exactly instead.
constexpr float kEps = 1e-3f;

// The four hint overlays over a full-screen button that stands for the game under them.
struct TutorialStagesTest : ::testing::Test {
    // Members initialise in the order they are declared, and this order matters: MakeGameButton
    // uses app and screen, and the tutorial screen is built from layout. Moving game above screen
    // would parent the button to a canvas that does not exist yet.
    engine::Application app;
    ScreenFixture screen{app};
    int gameTaps{0};
    engine::Button& game{MakeGameButton()};
    TutorialLayout layout;
    TutorialScreen tutorial{BuildTutorialScreen(screen.Canvas(), screen.kit, layout)};

    // Runs while the fixture is still being constructed, so it may touch only the members declared
    // before game. The listener counts into gameTaps, which is how a test knows that a touch got
    // past the hints.
    engine::Button& MakeGameButton() {
        engine::GameObject& object = app.GetScene().CreateGameObject("Game", &screen.Canvas());
        engine::RectTransform& rect = engine::RectTransform::Of(object);
        // Anchors at opposite corners with no extra size stretch the button over the whole canvas,
        // so a tap at any point on it should count.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        object.AddComponent<engine::UiImage>();
        auto& button = object.AddComponent<engine::Button>();
        button.AddOnClickListener([this] { ++gameTaps; });
        return button;
    }
    [[nodiscard]] std::vector<TutorialStage*> Stages() const {
        return {tutorial.first, tutorial.second, tutorial.third, tutorial.fourth};
    }
    // Opacity of the whole overlay, from the group on the stage's own object. It is separate from
    // the alpha of a single image, which the pulsing hints animate.
    static float Alpha(const TutorialStage& stage) {
        return stage.gameObject().GetComponent<engine::CanvasGroup>()->Alpha();
    }
    // The name must be that of a child carrying an image: neither lookup is checked, so a renamed
    // child crashes the test rather than failing an expectation.
    static engine::UiImage& Image(const TutorialStage& stage, const char* name) {
        return *stage.transform().Find(name)->gameObject().GetComponent<engine::UiImage>();
    }
    // Reads x alone, so a change of y by itself would go unnoticed.
    static float Scale(const TutorialStage& stage, const char* name) {
        return Image(stage, name).transform().LocalScale().x;
    }
    // The anchored position is in the same units as the layout's drag points, so the two compare
    // directly.
    static Vector2 Hand(const TutorialStage& stage) {
        return engine::RectTransform::Of(Image(stage, "Hand").gameObject()).AnchoredPosition();
    }
};

// Half a unit of slack on each axis absorbs what the frame steps leave over at the end of a
// stroke.
void ExpectAt(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
}

TEST_F(TutorialStagesTest, AStageShowsWhileStartedAndNeverCatchesATouch) {
    for (TutorialStage* stage : Stages()) {
        const std::string name = stage->gameObject().Name();
        EXPECT_FALSE(stage->Started()) << name;
        EXPECT_EQ(Alpha(*stage), 0.0f) << name;

        stage->StartStage();
        EXPECT_TRUE(stage->Started()) << name;
        EXPECT_EQ(Alpha(*stage), 1.0f) << name;
        // The counter is never reset between stages, so each pass compares with its own starting
        // value: the first goes from 0 to 2, the second from 2 to 4.
        const int before = gameTaps;
        screen.Tap({270.0f, 480.0f});
        screen.Tap(screen.CentreOf(
            *stage->transform().Children().front()->gameObject().GetComponent<engine::UiImage>()));
        EXPECT_EQ(gameTaps, before + 2) << name << ": the taps reach the game";

        stage->StopStage();
        EXPECT_FALSE(stage->Started()) << name;
        EXPECT_EQ(Alpha(*stage), 0.0f) << name;
    }
}

TEST_F(TutorialStagesTest, StoppingAStageThatNeverStartedKeepsItHiddenQuietly) {
    // Capturing begins before the first stop, and the run below gives anything deferred to a later
    // frame time to log as well.
    engine::LogCapture log;
    for (TutorialStage* stage : Stages()) {
        stage->StopStage();
        stage->StopStage();
        EXPECT_FALSE(stage->Started());
        EXPECT_EQ(Alpha(*stage), 0.0f);
    }
    screen.Run(0.5f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TutorialStagesTest, TheDesignHintsBreatheBackAndForth) {
    struct Case {
        TutorialStage* stage;
        float backgroundScale;
        float backgroundAlpha;
    };
    // Values at the far end of the pulse, one second in: the first stage's highlight fades out
    // entirely, the second's only to 0.2. After another second both are back at scale 1 and alpha
    // 1.
    const Case cases[] = {{tutorial.first, 1.1f, 0.0f}, {tutorial.second, 1.05f, 0.2f}};
    for (const Case& c : cases) {
        const std::string name = c.stage->gameObject().Name();
        c.stage->StartStage();
        screen.Run(1.0f);
        EXPECT_NEAR(Scale(*c.stage, "Highlight"), c.backgroundScale, kEps) << name;
        EXPECT_NEAR(Image(*c.stage, "Highlight").GetColor().a, c.backgroundAlpha, kEps) << name;
        EXPECT_NEAR(Scale(*c.stage, "Finger"), 1.1f, kEps) << name;
        screen.Run(1.0f);
        EXPECT_NEAR(Scale(*c.stage, "Highlight"), 1.0f, kEps) << name << ": and back";
        EXPECT_NEAR(Image(*c.stage, "Highlight").GetColor().a, 1.0f, kEps) << name;
        EXPECT_NEAR(Scale(*c.stage, "Finger"), 1.0f, kEps) << name;

        // Stops partway through a pulse, where a finger still animating would visibly move during
        // the next second.
        screen.Run(0.5f);
        c.stage->StopStage();
        const float stoppedAt = Scale(*c.stage, "Finger");
        screen.Run(1.0f);
        EXPECT_EQ(Scale(*c.stage, "Finger"), stoppedAt) << name << ": stopped where it was";
    }
}

TEST_F(TutorialStagesTest, RestartingTheRoomHintCarriesOnFromWhereItWas) {
    TutorialSecondStage& stage = *tutorial.second;
    stage.StartStage();
    screen.Run(0.5f);
    // Taken mid-pulse; the two assertions below make sure of that, since at either end a jump
    // could not be told from carrying on.
    const float scale = Scale(stage, "Highlight");
    const float alpha = Image(stage, "Highlight").GetColor().a;
    ASSERT_GT(scale, 1.0f);
    ASSERT_LT(scale, 1.05f);

    // Three design choices in a row.
    for (int i = 0; i < 3; ++i) stage.StartStage();
    screen.Run(ScreenFixture::kFrame);
    EXPECT_GT(Scale(stage, "Highlight"), scale) << "no jump back to the authored size";
    // Completes exactly one second since the restarts, counting the single frame above. The pulse
    // now runs between the restart point and 1.05: restarted at 1.02, it would return to 1.02, not
    // to 1.
    screen.Run(1.0f - ScreenFixture::kFrame);
    EXPECT_NEAR(Scale(stage, "Highlight"), 1.05f, kEps) << "one pass, at the usual pace";
    EXPECT_NEAR(Image(stage, "Highlight").GetColor().a, 0.2f, kEps);
    screen.Run(1.0f);
    EXPECT_NEAR(Scale(stage, "Highlight"), scale, kEps) << "the new pulse swings back to there";
    EXPECT_NEAR(Image(stage, "Highlight").GetColor().a, alpha, kEps);
}

TEST_F(TutorialStagesTest, TheThirdStageDragsFromThePlatformIntoTheRoomOverAndOver) {
    TutorialThirdStage& stage = *tutorial.third;
    stage.StartStage();
    screen.Run(TutorialThirdStage::kDragSeconds);
    ExpectAt(Hand(stage), layout.dragEnd, "in the room");
    screen.Run(TutorialThirdStage::kReturnSeconds);
    ExpectAt(Hand(stage), layout.dragStart, "back at the platform");
    screen.Run(TutorialThirdStage::kDragSeconds);
    ExpectAt(Hand(stage), layout.dragEnd, "again");

    // Interrupts the return halfway. Unlike the room hint, this stage does not carry on:
    // StartStage puts the hand at the start at once, before any frame runs.
    screen.Run(TutorialThirdStage::kReturnSeconds / 2.0f);
    stage.StartStage();
    ExpectAt(Hand(stage), layout.dragStart, "a restart begins at the platform");
    screen.Run(TutorialThirdStage::kDragSeconds);
    ExpectAt(Hand(stage), layout.dragEnd, "and drags the whole way");

    stage.StopStage();
    const Vector2 stoppedAt = Hand(stage);
    screen.Run(0.5f);
    ExpectAt(Hand(stage), stoppedAt, "stopped");
}

TEST_F(TutorialStagesTest, TheFourthStageFlashesTheRotationSymbolAsTheHandDrags) {
    TutorialFourthStage& stage = *tutorial.fourth;
    engine::UiImage& rotation = Image(stage, "Rotation");
    // Unequal channels, so that a stage writing a whole new colour instead of just the alpha would
    // show up in the blue check.
    rotation.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    // Hides the fixture's Alpha within this test: here it means the symbol's own alpha, not the
    // overlay's.
    const auto Alpha = [&rotation] { return rotation.GetColor().a; };

    stage.StartStage();
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(rotation.GetColor().b, 0.6f) << "only the alpha";
    screen.Run(TutorialFourthStage::kIconInSeconds);
    EXPECT_NEAR(Alpha(), 1.0f, kEps);
    ExpectAt(Hand(stage), layout.dragStart, "waits for the symbol");
    screen.Run(TutorialFourthStage::kDragSeconds);
    ExpectAt(Hand(stage), layout.turnDragEnd, "in the room");
    EXPECT_NEAR(Alpha(), 1.0f, kEps);
    screen.Run(TutorialFourthStage::kIconOutSeconds);
    EXPECT_NEAR(Alpha(), 0.0f, kEps);
    ExpectAt(Hand(stage), layout.turnDragEnd, "holds while the symbol fades");
    screen.Run(TutorialFourthStage::kReturnSeconds);
    ExpectAt(Hand(stage), layout.dragStart, "back at the platform");
    screen.Run(TutorialFourthStage::kIconInSeconds);
    EXPECT_NEAR(Alpha(), 1.0f, kEps) << "and round again";
}

// The room is reframed (a new window size) or the platform slides in while the hand strokes:
// the hand moves onto the new way at the share it had reached and keeps its pace.
TEST_F(TutorialStagesTest, ADragHintFollowsItsMovedEndsWithoutLosingItsPace) {
    // SetDragPositions is called on the concrete stage types, so each case wraps it in a function
    // while the loop handles both through the base pointer.
    struct Case {
        TutorialStage* stage;
        float lead;  // seconds before the stroke begins
        std::function<void(Vector2, Vector2)> move;
    };
    const Case cases[] = {
        {tutorial.third, 0.0f,
         [this](Vector2 start, Vector2 end) { tutorial.third->SetDragPositions(start, end); }},
        {tutorial.fourth, TutorialFourthStage::kIconInSeconds,
         [this](Vector2 start, Vector2 end) { tutorial.fourth->SetDragPositions(start, end); }},
    };
    for (const Case& c : cases) {
        const std::string name = c.stage->gameObject().Name();
        const Vector2 end = c.stage == tutorial.third ? layout.dragEnd : layout.turnDragEnd;
        c.stage->StartStage();
        // The third stage's drag and return times are used for both cases, so the test relies on
        // the fourth stage keeping the same ones.
        screen.Run(c.lead + TutorialThirdStage::kDragSeconds / 2.0f);
        const Vector2 halfway = Hand(*c.stage);
        // The share is measured rather than assumed to be one half, so the check holds for an
        // eased stroke too. With a share of 0.5, the ends moved below would shift the hand by (15,
        // -130), far beyond the tolerance.
        const float share =
            glm::distance(halfway, layout.dragStart) / glm::distance(end, layout.dragStart);
        ASSERT_GT(share, 0.1f) << name;
        ASSERT_LT(share, 0.9f) << name;

        const Vector2 newStart = layout.dragStart + Vector2{-90.0f, 40.0f};
        const Vector2 newEnd = end + Vector2{120.0f, -300.0f};
        c.move(newStart, newEnd);
        // No frame runs between the move and this check, so the hand must be repositioned inside
        // the call itself.
        ExpectAt(Hand(*c.stage), glm::mix(newStart, newEnd, share), name + ": as far along");
        screen.Run(TutorialThirdStage::kDragSeconds / 2.0f);
        ExpectAt(Hand(*c.stage), newEnd, name + ": at the new end on time");
        // The fourth stage holds its hand at the end while the symbol fades, so its return begins
        // that much later.
        if (c.stage == tutorial.fourth) screen.Run(TutorialFourthStage::kIconOutSeconds);
        screen.Run(TutorialThirdStage::kReturnSeconds);
        ExpectAt(Hand(*c.stage), newStart, name + ": back at the new start");
        c.stage->StopStage();
        c.move(layout.dragStart, end);
    }
}

}  // namespace
}  // namespace game
