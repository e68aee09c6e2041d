/*
 * Checks when StillFrames lets a loop skip drawing and how long it may then wait before looking
 * again. StillScreen steps a small scene, collects the canvas draw lists and asks NeedsDrawing
 * about them; WaitMilliseconds is read after that answer. The tests first bring the screen to
 * rest, then make a change and expect frames to be drawn again. The waits they expect are 0 after
 * a drawn frame, 100 when nothing is going on and 16 while a delayed call is pending.
 */
#include "engine/render/StillFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../ui/UiScene.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Turns its object a little every frame, from Update alone: no tween, no routine.
class Spinner : public Component {
public:
    // Incremented before use, so the very first Update already turns the object, by one degree.
    void Update() override { transform().SetEulerAngles({0.0f, ++_degrees, 0.0f}); }

private:
    float _degrees{0.0f};
};

// A screen of a camera, a lit cube and an interface panel, stepped as a loop would step it.
struct StillScreen {
    // Must stay the first member: the references below are initialised from it in order of
    // declaration, and they point into the scene it owns.
    ui_test::UiScene ui;
    Application& app{ui.app};
    GameObject& camera{ui.scene.CreateGameObject("Camera")};
    GameObject& cube{ui.scene.CreateGameObject("Cube")};
    UiImage& panel{ui.Box("Panel", ui.canvas.gameObject(), {270, 480}, {200, 100})
                       .gameObject()
                       .AddComponent<UiImage>()};
    // Remembers what earlier frames looked like, so a screen needs one of its own for its whole
    // life.
    StillFrames still;

    StillScreen() {
        camera.AddComponent<Camera>();
        camera.transform().SetPosition({0.0f, 0.0f, -5.0f});
        Renderer& renderer = cube.AddComponent<Renderer>();
        // The inner braces make a list of one default shape, not an empty list.
        renderer.SetMesh(MeshBuilder::FromShapes(std::vector<MeshShape>{{}}));
        renderer.SetSharedMaterial(std::make_shared<Material>(*Shader::Find("Lit")));
    }

    // Steps one frame; whether it must be drawn.
    bool Frame(bool focused = false) {
        // The step comes first, so that what tweens and Update change in this frame is already in
        // the scene and draw lists being judged.
        app.Step(kFrame);
        return still.NeedsDrawing(ui.scene, Canvas::CollectDrawLists(ui.scene), focused);
    }
    // Frames until one needs no drawing, at most `limit`.
    int FramesUntilStill(int limit = 10) {
        // The count leaves out the still frame that ends the loop, though that frame has been
        // stepped too. A screen drawn once gives 1; one that never rests gives the limit, so a
        // test cannot hang here.
        for (int frames = 0; frames < limit; ++frames) {
            if (!Frame()) return frames;
        }
        return limit;
    }
};

TEST(StillFrames, AnUnfocusedScreenThatDoesNotChangeIsDrawnOnceThenWaitsForALongLook) {
    StillScreen screen;
    EXPECT_TRUE(screen.Frame()) << "the first frame is always drawn";
    EXPECT_EQ(screen.still.WaitMilliseconds(screen.app), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(screen.Frame()) << "frame " << i;
    EXPECT_EQ(screen.still.WaitMilliseconds(screen.app), 100);
}

TEST(StillFrames, AFocusedScreenDrawsEveryFrame) {
    StillScreen screen;
    // Nothing changes between these frames; focus alone keeps them drawn.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(screen.Frame(true)) << "frame " << i;
    EXPECT_EQ(screen.still.WaitMilliseconds(screen.app), 0);
}

TEST(StillFrames, WhateverChangesThePictureBringsFramesBack) {
    struct Case {
        std::string name;
        std::function<void(StillScreen&)> change;
    };
    // Each change is made once, between two frames, on a screen at rest. The tween and the spinner
    // alter nothing by themselves at that moment: their movement comes only with the next step.
    const std::vector<Case> cases{
        {"a tween moves the cube",
         [](StillScreen& s) {
             (void)TweenPosition(s.cube.transform(), {1.0f, 0.0f, 0.0f}, 1.0f);
         }},
        {"a component turns the cube from Update",
         [](StillScreen& s) { s.cube.AddComponent<Spinner>(); }},
        {"the panel changes colour",
         [](StillScreen& s) {
             s.panel.SetColor({1, 0, 0, 1});
         }},
        {"the cube's material changes colour",
         [](StillScreen& s) {
             // Changes the shared material in place. The renderer still points to the same object,
             // so comparing pointers would miss it.
             s.cube.GetComponent<Renderer>()->SharedMaterial()->SetColor({0, 1, 0, 1});
         }},
        {"the cube gets a new mesh",
         [](StillScreen& s) {
             s.cube.GetComponent<Renderer>()->SetMesh(
                 MeshBuilder::FromShapes(std::vector<MeshShape>{{.kind = MeshShape::Kind::Quad}}));
         }},
        {"particles are emitted",
         [](StillScreen& s) { s.cube.AddComponent<ParticleSystem>().Emit(3); }},
        {"the camera moves",
         [](StillScreen& s) {
             s.camera.transform().SetPosition({0.0f, 1.0f, -5.0f});
         }},
        {"the screen is resized",
         [](StillScreen& s) {
             s.app.SetScreenSize({600, 960});
         }},
        {"the cube is hidden", [](StillScreen& s) { s.cube.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so that one change cannot keep the next case's screen awake.
        StillScreen screen;
        ASSERT_EQ(screen.FramesUntilStill(), 1) << "drawn once, then still";
        c.change(screen);
        EXPECT_TRUE(screen.Frame());
        EXPECT_EQ(screen.still.WaitMilliseconds(screen.app), 0);
    }
}

TEST(StillFrames, AnAnimationIsDrawnFrameByFrameUntilItEnds) {
    StillScreen screen;
    ASSERT_EQ(screen.FramesUntilStill(), 1);
    (void)TweenPosition(screen.cube.transform(), {1.0f, 0.0f, 0.0f}, 0.1f);
    int drawn = 0;
    while (screen.Frame()) ++drawn;
    // 0.1 s is 6 steps of 1/60 s. The upper bound of 8 leaves room for rounding in the summed
    // steps and a closing frame.
    EXPECT_GE(drawn, 6) << "a tenth of a second at 60 frames a second";
    EXPECT_LE(drawn, 8);
    EXPECT_EQ(screen.still.WaitMilliseconds(screen.app), 100);
}

TEST(StillFrames, ATouchOrFocusBringsFramesBack) {
    StillScreen screen;
    ASSERT_EQ(screen.FramesUntilStill(), 1);
    EXPECT_TRUE(screen.Frame(true)) << "focus";
    // Losing focus does not count as still at once: one unfocused frame is drawn before the rest
    // begins.
    ASSERT_EQ(screen.FramesUntilStill(), 1) << "out of focus again: drawn once more, then still";

    screen.app.Input().PointerDown({10.0f, 10.0f});
    EXPECT_TRUE(screen.Frame()) << "a touch in progress";
    // The finger has not moved since the last frame; that it is down is enough.
    EXPECT_TRUE(screen.Frame());
    screen.app.Input().PointerUp({10.0f, 10.0f});
    // The frame that takes up the release is drawn as well.
    EXPECT_TRUE(screen.Frame());
}

TEST(StillFrames, AWaitingDelayedCallKeepsLooksAFrameApart) {
    StillScreen screen;
    ASSERT_EQ(screen.FramesUntilStill(), 1);
    bool fired = false;
    // Due after 1 s, while the next line steps only 1/60 s, so the call is still waiting when the
    // wait is read.
    screen.app.Routines().Invoke(nullptr, "later", 1.0f, [&] { fired = true; });
    EXPECT_FALSE(screen.Frame()) << "nothing changed yet";
    // About one frame at 60 a second (16.7 ms). With the 100 ms of an idle screen the call could
    // come late.
    EXPECT_EQ(screen.still.WaitMilliseconds(screen.app), 16);
    EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace engine
