/*
 * Sends touches at two overlapping buttons and checks which of them hears down, up and click, and
 * in what order. Probes and click listeners append to one log in TwoButtons, which each dispatch
 * case compares with its expected lines after a press, any moves and a release. The last test
 * follows the front button's tint through a press, a release and a group that turns it off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/UiImage.h"
#include "tests/CaseName.h"

namespace {

using engine::Button;
using engine::Vector2;

// Records the pointer events its object receives, as "<object> down" etc.
struct PointerProbe final : engine::Component,
                            engine::PointerDownHandler,
                            engine::PointerUpHandler {
    // Not owned, and dereferenced without a check, so it must be set before the first pointer
    // event; MakeButton does so as it adds the probe.
    std::vector<std::string>* log{nullptr};
    void OnPointerDown(const engine::PointerEventData&) override {
        log->push_back(gameObject().Name() + " down");
    }
    void OnPointerUp(const engine::PointerEventData&) override {
        log->push_back(gameObject().Name() + " up");
    }
};

// Two overlapping buttons on the canvas; "Front" is drawn later, so it is on top.
// Back spans x 100..300 pixels, Front 200..400, both y 400..500.
struct TwoButtons : ui_test::UiScene {
    // Declared before the buttons, whose initialisers pass its address to the probes. The fixture
    // must not be copied or moved, as the probes and listeners would still point at the old one.
    std::vector<std::string> log;
    // Positions are in canvas units, two to a pixel: 400 - 200 to 400 + 200 is 200..600 units, or
    // 100..300 pixels.
    Button& back{MakeButton("Back", canvas, {400, 900})};
    Button& front{MakeButton("Front", canvas, {600, 900})};

    Button& MakeButton(const std::string& name, engine::Canvas& on, Vector2 center) {
        engine::GameObject& object = Box(name, on.gameObject(), center, {400, 200}).gameObject();
        object.AddComponent<engine::UiImage>();
        object.AddComponent<PointerProbe>().log = &log;
        Button& button = object.AddComponent<Button>();
        // The name is captured by copy because the listener outlives the reference parameter.
        button.AddOnClickListener([this, name] { log.push_back(name + " click"); });
        return button;
    }
};

// Touch points are in pixels, unlike the button centres. Here x = 250 lies in both 100..300 and
// 200..400.
constexpr Vector2 kOverlap{250, 450};
constexpr Vector2 kBackOnly{150, 450};
constexpr Vector2 kFrontOnly{350, 450};
// Outside both buttons, whose y range is 400..500.
constexpr Vector2 kNothing{500, 100};

struct DispatchCase {
    std::string name;
    std::function<void(TwoButtons&)> arrange;
    // For example {kBackOnly, kFrontOnly, kFrontOnly} presses Back, drags onto Front and lets go
    // there.
    std::vector<Vector2> path;  // pressed at the first point, moved along, released at the last
    // The pressed element gets the up wherever the touch ends, but the click only if it ends on
    // that element. What the touch crosses in between does not matter.
    std::vector<std::string> expected;
    // False where the press should stay visible to the world as a touch in progress.
    bool claimed{true};
    // GoogleTest finds this through argument-dependent lookup and prints the case's name in place
    // of its raw bytes.
    friend void PrintTo(const DispatchCase& c, std::ostream* out) { *out << c.name; }
};

class PointerDispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(PointerDispatch, GoesToTheTopmostElement) {
    TwoButtons ui;
    const DispatchCase& c = GetParam();
    c.arrange(ui);
    const std::vector<Vector2>& path = c.path;
    ui.Press(path.front());
    // Has to be checked between press and release, while the touch is still down.
    EXPECT_EQ(ui.app.Input().TouchInProgress(), !c.claimed) << "a UI touch never reaches the world";
    // Visits only the points between the first and the last; a path of two has none. Writing i + 1
    // on the left avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) ui.MoveTo(path[i]);
    ui.Release(path.back());
    EXPECT_EQ(ui.log, c.expected);
}

void Nothing(TwoButtons&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerDispatch,
    testing::Values(
        DispatchCase{"TopmostGetsDownUpAndClick",
                     Nothing,
                     {kOverlap, kOverlap},
                     {"Front down", "Front up", "Front click"}},
        DispatchCase{"LowerOneWhereItIsAlone",
                     Nothing,
                     {kBackOnly, kBackOnly},
                     {"Back down", "Back up", "Back click"}},
        DispatchCase{
            "GroupNotBlockingLetsTheTouchThrough",
            [](TwoButtons& ui) {
                ui.front.gameObject().AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
            },
            {kOverlap, kOverlap},
            {"Back down", "Back up", "Back click"}},
        // The front one still catches the touch but tells nobody.
        DispatchCase{"GroupNotInteractableSwallowsTheTouch",
                     [](TwoButtons& ui) {
                         ui.front.gameObject().AddComponent<engine::CanvasGroup>().SetInteractable(
                             false);
                     },
                     {kOverlap, kOverlap},
                     {}},
        DispatchCase{"InactiveObjectIsNotHit",
                     [](TwoButtons& ui) { ui.front.gameObject().SetActive(false); },
                     {kOverlap, kOverlap},
                     {"Back down", "Back up", "Back click"}},
        DispatchCase{"NonTargetGraphicIsNotHit",
                     [](TwoButtons& ui) {
                         ui.front.gameObject().GetComponent<engine::UiImage>()->SetRaycastTarget(
                             false);
                     },
                     {kOverlap, kOverlap},
                     {"Back down", "Back up", "Back click"}},
        DispatchCase{"HigherCanvasWinsOverLaterCreatedOne",
                     [](TwoButtons& ui) {
                         // The overlay button covers 300..700 units, or 150..350 pixels, so it
                         // also lies under kOverlap. It is created last, and at order 10 would
                         // beat the main canvas's 0; raising that to 20 must put Front back on
                         // top.
                         engine::Canvas& overlay = ui.MakeCanvas("Overlay", 10);
                         ui.MakeButton("Overlay button", overlay, {500, 900});
                         ui.canvas.SetSortOrder(20);
                     },
                     {kOverlap, kOverlap},
                     {"Front down", "Front up", "Front click"}},
        DispatchCase{"ClickNeedsTheReleaseOnTheSameElement",
                     Nothing,
                     {kBackOnly, kFrontOnly, kFrontOnly},
                     {"Back down", "Back up"}},
        DispatchCase{"ReleaseBackOnItAfterWanderingStillClicks",
                     Nothing,
                     {kFrontOnly, kBackOnly, kFrontOnly},
                     {"Front down", "Front up", "Front click"}},
        DispatchCase{"DisabledButtonIgnoresButStillBlocks",
                     [](TwoButtons& ui) { ui.front.SetInteractable(false); },
                     {kOverlap, kOverlap},
                     {"Front down", "Front up"}},
        DispatchCase{
            "EmptySpaceLeavesTheTouchToTheWorld", Nothing, {kNothing, kNothing}, {}, false}),
    CaseName());

TEST(ButtonTint, PressedAndDisabledLooks) {
    TwoButtons ui;
    const engine::Graphic& graphic = *ui.front.TargetGraphic();
    ui.Press(kFrontOnly);
    EXPECT_EQ(graphic.Tint(), Button::kPressedTint);
    ui.Release(kFrontOnly);
    EXPECT_EQ(graphic.Tint(), Button::kNormalTint);

    ui.front.gameObject().AddComponent<engine::CanvasGroup>().SetInteractable(false);
    // No pointer event accompanies the new group, so a frame has to run for the button to take on
    // its disabled look.
    ui.app.Step(1.0f / 60.0f);
    EXPECT_EQ(graphic.Tint(), Button::kDisabledTint) << "a group turns the button off too";
}

}  // namespace
