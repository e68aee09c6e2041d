/*
 * Drives a View through showing and hiding, both frame by frame and at once, and checks its state,
 * its CanvasGroup's alpha and input flags, its scale and the events it raises. Each test builds
 * its own ViewScene, whose panel starts out visible, calls Show or Hide and then steps the app by
 * hand, since a fade moves on only with frames. With a fade of 0.5 s and frames of 0.1 s, five
 * frames finish it and fewer leave it partway.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/View.h"

namespace {

using engine::View;
using State = engine::View::State;

struct ViewScene : ui_test::UiScene {
    View& view{Box("Panel", canvas.gameObject(), {540, 960}, {600, 600})
                   .gameObject()
                   .AddComponent<View>()};
    // The group is fetched, not added, so the object must already have one once the View is on it.
    // It has to be declared after view, because members are initialised in the order of their
    // declaration.
    engine::CanvasGroup& group{*view.gameObject().GetComponent<engine::CanvasGroup>()};
    std::vector<std::string> events;

    ViewScene() {
        view.SetDuration(0.5f);
        view.SetHiddenScale(0.5f);
        view.AddShownListener([this] { events.push_back("shown"); });
        view.AddHiddenListener([this] { events.push_back("hidden"); });
    }
    // Frames of 0.1 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app.Step(0.1f);
    }
};

TEST(View, AnimatedShowAndHidePassThroughTheirStates) {
    ViewScene ui;
    ui.view.Hide(false);
    EXPECT_EQ(ui.view.GetState(), State::Hidden);
    EXPECT_EQ(ui.events, std::vector<std::string>{"hidden"});
    EXPECT_FLOAT_EQ(ui.group.Alpha(), 0.0f);
    EXPECT_FALSE(ui.group.Interactable());
    EXPECT_FALSE(ui.group.BlocksRaycasts());
    EXPECT_TRUE(ui.view.gameObject().ActiveSelf()) << "hidden views keep updating";
    EXPECT_FLOAT_EQ(ui.view.transform().LocalScale().x, 0.5f);

    ui.view.Show();
    EXPECT_EQ(ui.view.GetState(), State::Showing);
    EXPECT_TRUE(ui.group.Interactable() && ui.group.BlocksRaycasts()) << "usable while it fades in";
    // Two frames are 0.2 of the 0.5 s, so the alpha must lie between its ends and the scale must
    // have left 0.5.
    ui.Frames(2);
    EXPECT_EQ(ui.view.GetState(), State::Showing);
    const float partway = ui.group.Alpha();
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 1.0f);
    EXPECT_GT(ui.view.transform().LocalScale().x, 0.5f);
    // Four more frames make 0.6 s, one past the end, so the check does not hang on how steps of
    // 0.1 add up in floats.
    ui.Frames(4);
    EXPECT_EQ(ui.view.GetState(), State::Visible);
    EXPECT_FLOAT_EQ(ui.group.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(ui.view.transform().LocalScale().x, 1.0f);
    EXPECT_EQ(ui.events, (std::vector<std::string>{"hidden", "shown"}));

    ui.view.Show();  // already visible: nothing, no second event
    ui.view.Hide();
    EXPECT_FALSE(ui.group.BlocksRaycasts()) << "a hiding view lets touches through at once";
    ui.Frames(6);
    EXPECT_EQ(ui.view.GetState(), State::Hidden);
    EXPECT_EQ(ui.events, (std::vector<std::string>{"hidden", "shown", "hidden"}));
}

// With reduced motion a view still fades both ways, but at its own size all along; without it
// the view grows and shrinks as it fades.
TEST(View, ReducedMotionFadesWithoutGrowingOrShrinking) {
    const struct {
        const char* way;
        bool show;
    } ways[] = {{"show", true}, {"hide", false}};
    for (const auto& way : ways) {
        for (const bool reduced : {false, true}) {
            SCOPED_TRACE(std::string(way.way) + (reduced ? ", reduced" : ", full"));
            ViewScene ui;
            ui.app.SetReducedMotion(reduced);
            if (way.show) {
                // A show needs a hidden view to start from; hiding without the animation gives one
                // and spends no frames.
                ui.view.Hide(false);
                ui.view.Show();
            } else {
                ui.view.Hide();
            }
            bool faded = false;
            bool scaled = false;
            for (int frame = 0; frame < 6; ++frame) {
                ui.Frames(1);
                const float alpha = ui.group.Alpha();
                faded = faded || (alpha > 0.0f && alpha < 1.0f);
                const float scale = ui.view.transform().LocalScale().x;
                // The margin keeps rounding at either end from counting as a size in between.
                scaled = scaled || (scale > 0.5f + 1e-4f && scale < 1.0f - 1e-4f);
                if (reduced) {
                    EXPECT_FLOAT_EQ(scale, 1.0f) << "frame " << frame;
                }
            }
            EXPECT_TRUE(faded) << "fades either way";
            EXPECT_EQ(scaled, !reduced);
            EXPECT_EQ(ui.view.GetState(), way.show ? State::Visible : State::Hidden);
        }
    }
}

TEST(View, TurningBackMidwayStartsFromWhereTheFadeIs) {
    ViewScene ui;
    ui.view.Hide();
    ui.Frames(2);  // 0.2 of 0.5 s
    const float alpha = ui.group.Alpha();
    ui.view.Show();
    EXPECT_EQ(ui.view.GetState(), State::Showing);
    ui.Frames(1);
    EXPECT_GT(ui.group.Alpha(), alpha);
    ui.Frames(2);  // longer than it was hiding: visible again
    EXPECT_EQ(ui.view.GetState(), State::Visible);
    // The hide was cut short, so it raises no event; only the finished show does.
    EXPECT_EQ(ui.events, std::vector<std::string>{"shown"});
}

TEST(View, RunsWhileTheGameIsPaused) {
    ViewScene ui;
    ui.view.Hide(false);
    // A time scale of 0 stops scaled time, so the fade can finish only on unscaled time.
    ui.app.GetTime().SetTimeScale(0.0f);
    ui.view.Show();
    ui.Frames(5);
    EXPECT_EQ(ui.view.GetState(), State::Visible);
}

TEST(View, ShowReactivatesADeactivatedObject) {
    ViewScene ui;
    ui.view.Hide(false);
    ui.view.gameObject().SetActive(false);
    ui.view.Show();
    EXPECT_TRUE(ui.view.gameObject().ActiveSelf());
    ui.Frames(5);
    EXPECT_EQ(ui.view.GetState(), State::Visible);
}

}  // namespace
