/*
 * Feeds hand-made SDL events to the event pump and checks what the application then reports:
 * touches, focus and pause notices, quit requests, screen size and key presses. Most tests call
 * Translate with a fixed geometry; touches and keys are read after the application has taken a
 * step, while notices are read straight after translation. The later tests go through SDL's own
 * queue with a window of its dummy video driver. Fingers arrive as fractions of the window and the
 * mouse in window units, both measured from the top left, but touches are expected in drawable
 * pixels from the bottom left.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backends/sdl/EventPump.h"
#include "engine/core/Application.h"
#include "tests/CaseName.h"

namespace {

using engine::Application;
using engine::EventPump;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector2Int;

// Records what the application told its components.
struct Listener : engine::Component {
    // Only the address of the journal is kept, so the vector has to outlive the component.
    explicit Listener(std::vector<std::string>& into) : journal(&into) {}
    void OnApplicationFocus(bool hasFocus) override {
        journal->push_back(hasFocus ? "Focus" : "Blur");
    }
    void OnApplicationPause(bool paused) override {
        journal->push_back(paused ? "Pause" : "Resume");
    }
    std::vector<std::string>* journal;
};

// A high-DPI window: 200 x 400 window units over 400 x 800 drawable pixels.
const EventPump::Geometry kGeometry{{200, 400}, {400, 800}};

// Here x and y run from 0 to 1 across the window, with y growing downwards. The touch id names the
// device; SDL_MOUSE_TOUCHID there marks a finger event that SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Here x and y are window units, not pixels, so on the high-DPI geometry they need scaling. An id
// of SDL_TOUCH_MOUSEID in which marks a mouse event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Window events share one SDL type and carry their kind in a second field, which is why Plain
// cannot build them.
SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

struct PumpFixture {
    // Declared before the application so that it is destroyed after it: the listener in the scene
    // points at this vector.
    std::vector<std::string> journal;
    Application app;
    // No window is needed, because Translate is handed its geometry by the caller.
    EventPump pump{nullptr};

    PumpFixture() { app.GetScene().CreateGameObject("listener").AddComponent<Listener>(journal); }
    // The whole list is translated without a step in between, so its events all fall into the same
    // frame.
    void Translate(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) pump.Translate(event, kGeometry, app);
    }
};

// Events translated before a frame, then what the world sees in it.
struct Frame {
    std::vector<SDL_Event> events;
    // Empty means that no touch may be in progress after the step; the position is then not
    // compared.
    std::optional<TouchPhase> expected;
    Vector2 position{0.0f};
};

struct TouchCase {
    std::string name;
    std::vector<Frame> frames;
};

class SdlTouches : public testing::TestWithParam<TouchCase> {};

// Each frame translates its events and takes one step, and the same fixture runs through all
// frames of a case, so a later frame depends on the touch left by the earlier ones. A touch still
// counts as in progress in the frame where it ends or is cancelled, and is gone in the next.
TEST_P(SdlTouches, BecomeOneFingerInDrawablePixels) {
    PumpFixture fixture;
    int index = 0;
    for (const Frame& frame : GetParam().frames) {
        SCOPED_TRACE("frame " + std::to_string(index++));
        fixture.Translate(frame.events);
        fixture.app.Step(1.0f / 60.0f);
        const engine::TouchDetector& input = fixture.app.Input();
        if (!frame.expected) {
            EXPECT_FALSE(input.TouchInProgress());
            continue;
        }
        ASSERT_TRUE(input.TouchInProgress());
        EXPECT_EQ(input.CurrentTouch().phase, *frame.expected);
        EXPECT_EQ(input.CurrentTouch().position, frame.position);
    }
}

// The id SDL puts on mouse events it makes from touches, in the type of the event's which field.
const Uint32 kTouchMouse = SDL_TOUCH_MOUSEID;

// A finger at (0.25, 0.25) on 400 x 800 pixels lands at x = 0.25 * 400 = 100 and y = (1 - 0.25) *
// 800 = 600. The mouse at (50, 100) in a 200 x 400 window doubles to (100, 200) and flips to the
// same (100, 600). The first pointer down owns the touch: a second finger or a mouse press leaves
// it stationary, and lifting that second finger does not end it. After a loss of focus has
// cancelled a touch, lifting its finger reports nothing more.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlTouches,
    testing::Values(
        TouchCase{"FingerOriginIsBottomLeft",
                  {{{Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f)}, TouchPhase::Began, {100, 600}},
                   {{Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f)}, TouchPhase::Moved, {200, 400}},
                   {{Finger(SDL_FINGERUP, 1, 0.5f, 1.0f)}, TouchPhase::Ended, {200, 0}},
                   {{}, std::nullopt}}},
        TouchCase{"LeftMouseIsAFingerScaledToPixels",
                  {{{MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100)}, TouchPhase::Began, {100, 600}},
                   {{MouseMotion(100, 200)}, TouchPhase::Moved, {200, 400}},
                   {{MouseButton(SDL_MOUSEBUTTONUP, 100, 400)}, TouchPhase::Ended, {200, 0}},
                   {{}, std::nullopt}}},
        TouchCase{
            "HoverAndOtherButtonsAreNoTouch",
            {{{MouseMotion(10, 10), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)},
              std::nullopt},
             {{MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT)}, std::nullopt}}},
        // SDL sends its made-up mouse press before the finger that caused it.
        TouchCase{"MouseMadeFromATouchIsDropped",
                  {{{MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_LEFT, kTouchMouse),
                     Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f)},
                    TouchPhase::Began,
                    {100, 600}},
                   {{MouseMotion(0, 0, kTouchMouse), Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f)},
                    TouchPhase::Moved,
                    {200, 400}},
                   {{Finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
                     MouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_LEFT, kTouchMouse)},
                    TouchPhase::Ended,
                    {200, 400}},
                   {{}, std::nullopt}}},
        TouchCase{"TouchMadeFromTheMouseIsDropped",
                  {{{Finger(SDL_FINGERDOWN, 0, 0.0f, 0.0f, SDL_MOUSE_TOUCHID),
                     MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100)},
                    TouchPhase::Began,
                    {100, 600}},
                   {{Finger(SDL_FINGERUP, 0, 0.0f, 0.0f, SDL_MOUSE_TOUCHID)},
                    TouchPhase::Stationary,
                    {100, 600}}}},
        TouchCase{
            "SecondFingerNeitherMovesNorEnds",
            {{{Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f)}, TouchPhase::Began, {100, 600}},
             {{Finger(SDL_FINGERDOWN, 2, 0.75f, 0.75f), Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f)},
              TouchPhase::Stationary,
              {100, 600}},
             {{Finger(SDL_FINGERUP, 2, 0.8f, 0.8f), MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)},
              TouchPhase::Stationary,
              {100, 600}},
             {{Finger(SDL_FINGERUP, 1, 0.25f, 0.5f)}, TouchPhase::Ended, {100, 400}}}},
        TouchCase{"LosingFocusCancelsTheTouch",
                  {{{Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f)}, TouchPhase::Began, {100, 600}},
                   {{Window(SDL_WINDOWEVENT_FOCUS_LOST)}, TouchPhase::Cancelled, {100, 600}},
                   {{Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}, std::nullopt}}}),
    CaseName());

struct NoticeCase {
    std::string name;
    std::vector<SDL_Event> events;
    std::vector<std::string> journal;
    // Left out by the rows that should not ask the application to quit.
    bool quit{false};
};

class SdlNotices : public testing::TestWithParam<NoticeCase> {};

TEST_P(SdlNotices, ReachTheApplication) {
    PumpFixture fixture;
    // No step follows: the notices and the quit request are expected as soon as the events are
    // translated.
    fixture.Translate(GetParam().events);
    EXPECT_EQ(fixture.journal, GetParam().journal);
    EXPECT_EQ(fixture.app.QuitRequested(), GetParam().quit);
}

// Minimising and going to the background can overlap, so the row with both sends four events and
// expects a single Pause and a single Resume. A restore with no minimise before it, as when a
// maximised window returns to its normal size, must not send a Resume that no Pause preceded. The
// quit rows expect an empty journal: closing is neither a blur nor a pause.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlNotices,
    testing::Values(
        NoticeCase{"FocusLostAndRegained",
                   {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                   {"Blur", "Focus"}},
        NoticeCase{"MinimiseAndRestore",
                   {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
                   {"Pause", "Resume"}},
        NoticeCase{"BackgroundAndForeground",
                   {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND)},
                   {"Pause", "Resume"}},
        NoticeCase{"BothPauseSourcesPauseOnce",
                   {Window(SDL_WINDOWEVENT_MINIMIZED), Plain(SDL_APP_WILLENTERBACKGROUND),
                    Plain(SDL_APP_DIDENTERFOREGROUND), Window(SDL_WINDOWEVENT_RESTORED)},
                   {"Pause", "Resume"}},
        NoticeCase{"RestoreFromMaximisedResumesNothing", {Window(SDL_WINDOWEVENT_RESTORED)}, {}},
        NoticeCase{"WindowClosed", {Plain(SDL_QUIT)}, {}, true},
        NoticeCase{"SystemEndsTheApp", {Plain(SDL_APP_TERMINATING)}, {}, true}),
    CaseName());

// The game lifts a finger's ray so the finger does not hide what it drags; it needs to know.
TEST(EventPump, TouchesSayWhetherAFingerOrTheMouseMadeThem) {
    struct Case {
        SDL_Event down;
        SDL_Event up;
        engine::PointerKind pointer;
    };
    for (const Case& c :
         {Case{Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
               engine::PointerKind::Finger},
          Case{MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100), MouseButton(SDL_MOUSEBUTTONUP, 50, 100),
               engine::PointerKind::Mouse}}) {
        // A new fixture for each pointer, so the second case starts with no touch left over from
        // the first.
        PumpFixture fixture;
        fixture.Translate({c.down});
        fixture.app.Step(1.0f / 60.0f);
        EXPECT_EQ(fixture.app.Input().CurrentTouch().pointer, c.pointer);
        fixture.Translate({c.up});
        fixture.app.Step(1.0f / 60.0f);
        EXPECT_EQ(fixture.app.Input().CurrentTouch().phase, TouchPhase::Ended);
        // The pointer kind has to survive into the frame of the release, where a drop would still
        // need to know it.
        EXPECT_EQ(fixture.app.Input().CurrentTouch().pointer, c.pointer);
    }
}

TEST(EventPump, SizeChangeSetsTheDrawableSize) {
    for (Uint8 what : {SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        PumpFixture fixture;
        fixture.Translate({Window(what)});
        // The event is built without a size, so 400 x 800 can only come from the geometry, and
        // from its drawable pixels rather than its 200 x 400 window units.
        EXPECT_EQ(fixture.app.ScreenSize(), Vector2Int(400, 800));
    }
}

// The whole path through SDL's queue, with a window of SDL's dummy driver.
TEST(EventPump, PumpDrainsTheQueueWithTheWindowsSize) {
    // SDL picks its video driver when the subsystem starts, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pump", 0, 0, 300, 100, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The pump is given the window, so it lives in a block that ends before the window is
        // destroyed.
        Application app;
        EventPump pump(window);
        SDL_Event down = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
        SDL_Event quit = Plain(SDL_QUIT);
        SDL_PushEvent(&down);
        // Queued behind the finger so that one call to Pump has to handle both events, not just
        // the first.
        SDL_PushEvent(&quit);
        pump.Pump(app);
        app.Step(1.0f / 60.0f);
        EXPECT_TRUE(app.QuitRequested());
        ASSERT_TRUE(app.Input().TouchInProgress());
        // Half of 300 is 150; a quarter of the way down a height of 100 leaves 75 from the bottom.
        EXPECT_EQ(app.Input().CurrentTouch().position, Vector2(150, 75));
        // Given no buffer, SDL only counts the waiting events, so 0 means that the queue is empty.
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Hints belong to the whole process; without this the dummy driver would carry over into later
    // tests.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// An idle window sleeps in the pump: it says whether an event woke it, which then reaches the
// application like any other.
TEST(EventPump, WaitingWakesForAnEventAndOtherwiseTimesOut) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("wait", 0, 0, 300, 100, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        Application app;
        EventPump pump(window);
        // Creating a window can queue events of its own. They are gathered and thrown away first,
        // or the wait below could wake for one of them instead of timing out.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        EXPECT_FALSE(pump.WaitAndPump(app, 10));
        SDL_Event down = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
        // Queued before the wait begins, so the test needs no second thread to wake the pump.
        SDL_PushEvent(&down);
        EXPECT_TRUE(pump.WaitAndPump(app, 1000));
        app.Step(1.0f / 60.0f);
        // The event that ended the wait has to be translated too, not just used up as a wake-up
        // signal.
        EXPECT_TRUE(app.Input().TouchInProgress());
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace

namespace {

// A gamepad through SDL's own game controller layer: a virtual controller is attached, opened by
// the pump when SDL announces it, and its buttons and left stick become the game's presses.
TEST(EventPump, AVirtualGamepadsButtonsAndStickBecomePresses) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The dummy window never has the focus, without which SDL holds a controller's input back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The controller layer is started along with video, since the pump still needs a window.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pad", 0, 0, 300, 100, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // The result is a device index, negative on failure. The last argument asks for no hats, so
    // the direction pad is driven through buttons.
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // SDL announces a device as a controller only if it has a mapping for it; without one the pump
    // would have nothing to open.
    ASSERT_TRUE(SDL_IsGameController(device)) << "no mapping for the virtual controller";
    {
        Application app;
        EventPump pump(window);
        pump.Pump(app);  // the controller is announced and opened
        // SDL finds a joystick by instance id only once it has been opened, so a null here shows
        // that the pump did not do it. The device index has to be turned into an instance id
        // first.
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(stick, nullptr) << "the pump did not open the controller";
        // Presses and releases a button with a pump after each change. Setting a virtual button
        // only stores its state; SDL_JoystickUpdate is what turns it into an event.
        const auto press = [&](SDL_GameControllerButton button) {
            SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED);
            SDL_JoystickUpdate();
            pump.Pump(app);
            SDL_JoystickSetVirtualButton(stick, button, SDL_RELEASED);
            SDL_JoystickUpdate();
            pump.Pump(app);
        };
        // Leaves the stick where it was put, unlike press, which lets go again; the caller has to
        // send 0 to centre it.
        const auto tilt = [&](SDL_GameControllerAxis axis, Sint16 value) {
            SDL_JoystickSetVirtualAxis(stick, axis, value);
            SDL_JoystickUpdate();
            pump.Pump(app);
        };
        press(SDL_CONTROLLER_BUTTON_A);
        press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        press(SDL_CONTROLLER_BUTTON_Y);
        // Pushed right twice without coming back is one press; back and up again is another.
        tilt(SDL_CONTROLLER_AXIS_LEFTX, 30000);
        // Still to the right and only further out, so this must not add a second PadRight.
        tilt(SDL_CONTROLLER_AXIS_LEFTX, 32000);
        tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
        // SDL's vertical axis grows downwards, so a negative value means up.
        tilt(SDL_CONTROLLER_AXIS_LEFTY, -30000);
        // A single step after all the pumping: presses gathered over many pumps have to wait for
        // it and keep their order.
        app.Step(1.0f / 60.0f);
        std::vector<engine::Key> keys;
        for (const engine::KeyPress& pressed : app.Keys().Pressed()) keys.push_back(pressed.key);
        // Eight button changes and four stick movements leave six keys: releases, the repeated
        // push and the return to centre add none.
        EXPECT_EQ(keys, (std::vector<engine::Key>{engine::Key::PadA, engine::Key::PadRightShoulder,
                                                  engine::Key::PadLeft, engine::Key::PadY,
                                                  engine::Key::PadRight, engine::Key::PadUp}));
    }
    // Detached only after the block has ended and the pump that opened the controller is gone.
    SDL_JoystickDetachVirtual(device);
    SDL_DestroyWindow(window);
    // Names the same subsystems as the start did, because SDL counts starts and stops for each of
    // them.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
