/*
 * Drives the real main scene through its screens in several window sizes and measures the
 * resulting rectangles in screen pixels. Elements on canvases are measured by their corners, while
 * the room, the platform and the town's lawn are projected through the main camera, so both kinds
 * can be compared as plain boxes. The long layout test walks one session from consent to the
 * rewarded ad, and each step starts from the screen the step before it left open. Layout has to be
 * refreshed with CollectDrawLists before rectangles are read for a new size, which the checking
 * and tapping helpers do themselves. Two further tests follow the room frame by frame after a
 * resize and an item dropped off the room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/services/ads/LocalAdView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/Base/TransformExtension.h"
#include "game/Content/ContentLimits.h"
#include "game/Editor/MyLevelsFolder.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"
#include "game/InGame/Levels/LevelManager.h"
#include "game/InGame/Meta/MetaHouse.h"
#include "game/InGame/Meta/MetaRoom.h"
#include "game/Player/ComfortSettings.h"
#include "game/Scene/RoomFraming.h"
#include "game/UI/Common/MyLevelsPanel.h"
#include "game/UI/Common/SettingsPanel.h"
#include "game/UI/InGame/DesignPreviewUI.h"
#include "game/UI/InGame/HousePreviewTapHandler.h"
#include "game/UI/Rate/RateController.h"
#include "tests/game/Scene/MainSceneFixture.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// A screen rectangle in pixels, y up.
struct Box {
    // Starts inside out, so the first point added sets both corners. A box given no points
    // overlaps nothing, since its low corner lies far beyond any real high corner.
    Vector2 low{1e9f};
    Vector2 high{-1e9f};

    void Add(Vector2 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // Boxes that intrude on each other by no more than the slack count as apart, and both axes
    // must intrude further to report an overlap. With slack 1, spans 0 to 10 and 9.5 to 20 do not
    // overlap, as 10.5 is not below 10, while 0 to 10 and 8 to 20 do.
    [[nodiscard]] bool Overlaps(const Box& other, float slack) const {
        return low.x + slack < other.high.x && other.low.x + slack < high.x &&
               low.y + slack < other.high.y && other.low.y + slack < high.y;
    }
};

std::string Describe(const Box& box) {
    return "(" + std::to_string(box.low.x) + ", " + std::to_string(box.low.y) + ")-(" +
           std::to_string(box.high.x) + ", " + std::to_string(box.high.y) + ")";
}

// Takes the smallest upright box round the four corners, dropping their depth. The corners count
// as pixels here, so the result is meaningful for rectangles on a screen-space canvas.
Box ScreenBox(const engine::RectTransform& rect) {
    Box box;
    for (const Vector3& corner : rect.WorldCorners()) box.Add(Vector2(corner));
    return box;
}

// The contrast of two colours as the web's accessibility guidelines measure it.
float ContrastRatio(engine::Color a, engine::Color b) {
    // Alpha plays no part in this, so the ratio describes what is seen only when the background
    // colour is opaque.
    const auto luminance = [](engine::Color c) {
        const auto linear = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a);
    const float lb = luminance(b);
    // Lighter over darker, so the order of the arguments does not matter and the result is never
    // below 1. White against black gives 1.05 / 0.05, which is 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Whether a player can see the object: active, with every group above it showing.
bool Showing(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    // The walk starts at the object itself, so its own group counts too. A group hides it only at
    // zero alpha: one that is still fading at 0.1 counts as showing.
    for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->Parent()) {
        const auto* group = at->gameObject().GetComponent<engine::CanvasGroup>();
        if (group != nullptr && group->Alpha() <= 0.0f) return false;
    }
    return true;
}

// The screen box of the nearest scroll view above the object, which clips what it draws.
std::optional<Box> ScrollClip(const engine::GameObject& object) {
    // The object's own scroll view counts if it has one. The walk stops at the first one found, so
    // a scroll view round that one is not taken into account.
    for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->Parent()) {
        if (at->gameObject().GetComponent<engine::ScrollRect>() != nullptr) {
            return ScreenBox(engine::RectTransform::Of(at->gameObject()));
        }
    }
    return std::nullopt;
}

// Strict: the walk begins at the parent, so an object is not its own ancestor.
bool IsAncestor(const engine::GameObject& ancestor, const engine::GameObject& object) {
    for (const engine::Transform* at = object.transform().Parent(); at != nullptr;
         at = at->Parent()) {
        if (&at->gameObject() == &ancestor) return true;
    }
    return false;
}

// The nearest canvas decides, even if another one encloses it. An object under no canvas is not on
// screen in this sense, which keeps world-space labels and buttons out of the pixel checks.
bool OnScreenCanvas(const engine::GameObject& object) {
    for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->Parent()) {
        if (const auto* canvas = at->gameObject().GetComponent<engine::Canvas>()) {
            return canvas->GetRenderMode() == engine::Canvas::RenderMode::ScreenSpace;
        }
    }
    return false;
}

// A window in points and the screen pixels per point.
struct Window {
    // Multiplied by the pixel ratio and rounded to whole pixels: 412 by 915 at 2.625 becomes 1082
    // by 2402.
    Vector2 points;
    float pixelRatio{1.0f};
    bool largerText{false};  // the comfort setting
};

// Runs each TEST_P once per window. The comfort settings live outside the fixture, so they are put
// back to their defaults after each test; otherwise the larger text of one window could carry over
// into the next test.
class MainSceneLayout : public MainSceneTest, public testing::WithParamInterface<Window> {
protected:
    // The scene is built for a phone's window, then resized as a player would drag it.
    void TearDown() override { ComfortSettings::Current() = {}; }

    void LaunchAndResize() {
        const Window& window = GetParam();
        // Saved into the test's data folder before the launch, so that the scene starts up with
        // the setting. Save's result converts to true on failure, hence the ASSERT_FALSE.
        if (window.largerText) {
            ASSERT_FALSE(
                (ComfortSettings{false, true, ComfortSettings::TurnDelay::Normal}.Save(data.path)));
        }
        // The fullest settings panel: the browser's, with "Save replay".
        saveReplay = [] { return true; };
        // Whatever the scene should find at startup, the saved settings and the replay hook, has
        // to be in place before this call. The window's size comes after it on purpose, to
        // exercise the resize.
        Launch();
        app->SetPixelRatio(window.pixelRatio);
        app->SetScreenSize({static_cast<int>(std::lround(window.points.x * window.pixelRatio)),
                            static_cast<int>(std::lround(window.points.y * window.pixelRatio))});
    }

    // Every shown button of the screen canvases is a fingertip wide and high: 44 points.
    void ExpectFingerSizedControls(const std::string& where) {
        SCOPED_TRACE(where);
        (void)engine::Canvas::CollectDrawLists(app->GetScene());
        // In pixels, with half a pixel forgiven for rounding: 43.5 at a ratio of 1, and 115.5 -
        // 0.5 = 115 at 2.625.
        const float least = 44.0f * GetParam().pixelRatio - 0.5f;
        int shown = 0;
        for (engine::Button* button : app->GetScene().FindObjectsOfType<engine::Button>()) {
            engine::GameObject& object = button->gameObject();
            if (!OnScreenCanvas(object) || !Showing(object)) continue;
            ++shown;
            const Box box = ScreenBox(engine::RectTransform::Of(object));
            // Testing the shorter side covers width and height at once.
            EXPECT_GE(std::min(box.high.x - box.low.x, box.high.y - box.low.y), least)
                << object.Name() << " " << Describe(box);
        }
        // Without this the loop would pass on a screen where no button was found at all.
        EXPECT_GT(shown, 0);
        // Design cards are looked up by their own type and held to the same size. Finding none is
        // fine, because this helper also runs on screens that have no cards.
        for (const DesignPreviewUI* card : app->GetScene().FindObjectsOfType<DesignPreviewUI>()) {
            if (!Showing(card->gameObject())) continue;
            const Box box = ScreenBox(engine::RectTransform::Of(card->gameObject()));
            EXPECT_GE(std::min(box.high.x - box.low.x, box.high.y - box.low.y), least)
                << "a design card " << Describe(box);
        }
        // On a phone's dense screen, words are read at arm's length: 14 points at least.
        if (GetParam().pixelRatio == 1.0f) return;
        for (engine::Text* label : app->GetScene().FindObjectsOfType<engine::Text>()) {
            engine::GameObject& object = label->gameObject();
            if (label->GetText().empty() || !OnScreenCanvas(object) || !Showing(object)) continue;
            // The font size is in the label's own units, and the world scale turns it into screen
            // pixels. At a ratio of 2.625 the least allowed is 36.75 - 0.5 = 36.25 pixels.
            const float pixels = label->FontSize() * label->transform().LossyScale().y;
            EXPECT_GE(pixels, 14.0f * GetParam().pixelRatio - 0.5f)
                << object.Name() << " \"" << label->GetText() << "\"";
        }
    }

    // A frame runs between press and release, so the scene sees them as two separate moments, and
    // another one lets it react to the release.
    void TapAt(Vector2 at) {
        app->Input().PointerDown(at);
        Frames(1);
        app->Input().PointerUp(at);
        Frames(1);
    }
    void Tap(const engine::Component& element) {
        (void)engine::Canvas::CollectDrawLists(app->GetScene());  // laid out for this size
        // Corners 0 and 2 are opposite each other, so their mean is the middle of the element.
        const auto corners = engine::RectTransform::Of(element.gameObject()).WorldCorners();
        TapAt(Vector2((corners[0] + corners[2]) * 0.5f));
    }

    // Every label of the screen canvases: its text inside its rectangle, shown or not, and a
    // shown one inside the screen.
    void ExpectLabelsInside(const std::string& where) {
        ExpectFingerSizedControls(where);
        SCOPED_TRACE(where);
        const Vector2 screen(app->ScreenSize());
        int shown = 0;
        // The argument brings in inactive labels as well, so a text that would spill is caught
        // even on a panel that is closed at this point.
        for (engine::Text* label : app->GetScene().FindObjectsOfType<engine::Text>(true)) {
            engine::GameObject& object = label->gameObject();
            if (label->GetText().empty() || !OnScreenCanvas(object)) continue;
            (void)engine::Canvas::CollectDrawLists(app->GetScene());  // lays the canvases out
            const engine::TextLayout& layout = label->Layout();
            if (layout.Glyphs().empty()) continue;
            // The text's box is measured from the top left corner of this rectangle with y up, so
            // text inside it has x from 0 to the width and y from minus the height to 0.
            const engine::Rect rect = label->GetRectTransform().LocalRect();
            // One percent of the font size, in the label's units rather than in pixels. For a size
            // of 20 in a rectangle 40 high, the text may reach down to -40.2.
            const float slack = 0.01f * label->FontSize();
            const std::string name = object.Name() + " \"" + label->GetText() + "\"";
            EXPECT_GE(layout.BoxMin().x, -slack) << name;
            EXPECT_LE(layout.BoxMax().x, rect.size.x + slack) << name;
            EXPECT_LE(layout.BoxMax().y, slack) << name;
            EXPECT_GE(layout.BoxMin().y, -rect.size.y - slack) << name;
            // The fit inside the rectangle holds for hidden labels too, but a place on the screen
            // is asked only of those a player can see.
            if (!Showing(object)) continue;
            ++shown;
            const engine::Matrix4 toWorld = label->transform().LocalToWorldMatrix();
            Box drawn;
            // Two opposite corners are enough as long as the label is not rotated.
            for (const Vector2 corner : {layout.BoxMin(), layout.BoxMax()}) {
                // Moves the corner from the top left origin of the text into the rectangle's local
                // space. With a rectangle from (-50, -20) to (50, 20), a text corner at (0, -30)
                // becomes (-50, -10).
                const Vector2 local{rect.min.x + corner.x, rect.Max().y + corner.y};
                drawn.Add(Vector2(toWorld * engine::Vector4(local, 0.0f, 1.0f)));
            }
            if (const std::optional<Box> clip = ScrollClip(object)) {
                // Only the part inside the scroll view is drawn, so only that part has to be on
                // the screen. A label scrolled wholly out of view ends up with an empty box and is
                // skipped.
                drawn.low = glm::max(drawn.low, clip->low);
                drawn.high = glm::min(drawn.high, clip->high);
                if (drawn.low.x >= drawn.high.x || drawn.low.y >= drawn.high.y) continue;
            }
            EXPECT_TRUE(drawn.low.x >= -1.0f && drawn.low.y >= -1.0f &&
                        drawn.high.x <= screen.x + 1.0f && drawn.high.y <= screen.y + 1.0f)
                << name << " drawn at " << Describe(drawn);
        }
        // Guards against a pass in which no visible label was measured.
        EXPECT_GT(shown, 0);
    }

    // The storage platform on screen, once it has slid in: the box round its corners.
    Box PlatformOnScreen() const {
        // A function that returns a value cannot use ASSERT_, so a missing platform is recorded
        // with EXPECT_ and the empty box is returned.
        const engine::GameObject* platform = app->GetScene().Find("Storage");
        EXPECT_NE(platform, nullptr);
        if (platform == nullptr) return {};
        Box box;
        // The four corners of a flat square 2.8 units wide, centred on the platform's position.
        // After projection they need not form an upright rectangle, so the box is taken round all
        // of them.
        for (const float x : {-1.4f, 1.4f}) {
            for (const float z : {-1.4f, 1.4f}) {
                box.Add(Vector2(Objects().mainCamera->WorldToScreenPoint(
                    platform->transform().Position() + Vector3{x, 0.0f, z})));
            }
        }
        return box;
    }

    // The room on screen: the box round its walls' and floor's corners.
    Box RoomOnScreen() const {
        const engine::GameObject* room = app->GetScene().FindWithTag("Room");
        EXPECT_NE(room, nullptr);
        if (room == nullptr) return {};
        // Uses the room data of level_01 at the position of the room in the scene, so it measures
        // correctly only while that level's room is the one shown.
        const RoomFraming framing = RoomFraming::Of(
            *Shipped().database.levels.at("level_01")->RoomData(), room->transform().Position());
        Box box;
        for (const Vector3& point : framing.Outline(RoomFraming::Storage::None)) {
            box.Add(Vector2(Objects().mainCamera->WorldToScreenPoint(point)));
        }
        return box;
    }

    // The shown elements neither cover each other nor the room, and the room is whole.
    void ExpectNoOverlaps(const std::string& where,
                          const std::vector<const engine::Component*>& elements) {
        SCOPED_TRACE(where);
        const Box room = RoomOnScreen();
        const Vector2 screen(app->ScreenSize());
        // Checked without slack, unlike the overlaps below: even a fraction of a pixel outside the
        // screen fails.
        EXPECT_TRUE(room.low.x >= 0.0f && room.low.y >= 0.0f && room.high.x <= screen.x &&
                    room.high.y <= screen.y)
            << "the room is cut off: " << Describe(room);
        struct Shown {
            const engine::GameObject* object;
            Box box;
        };
        std::vector<Shown> shown;
        for (const engine::Component* element : elements) {
            // Hidden elements are left out, so callers can pass a fixed list and let the current
            // screen decide which of them count.
            if (!Showing(element->gameObject())) continue;
            shown.push_back({&element->gameObject(),
                             ScreenBox(engine::RectTransform::Of(element->gameObject()))});
        }
        // With fewer than two elements there would be no pair to compare.
        EXPECT_GE(shown.size(), 2u);
        for (std::size_t a = 0; a < shown.size(); ++a) {
            const std::string& name = shown[a].object->Name();
            EXPECT_FALSE(shown[a].box.Overlaps(room, 1.0f))
                << name << " " << Describe(shown[a].box) << " covers the room " << Describe(room);
            // Starting after a compares each pair once and no element with itself.
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                // A part of an element, such as the bar's star, sits on it by design.
                if (IsAncestor(*shown[a].object, *shown[b].object) ||
                    IsAncestor(*shown[b].object, *shown[a].object)) {
                    continue;
                }
                EXPECT_FALSE(shown[a].box.Overlaps(shown[b].box, 1.0f))
                    << name << " covers " << shown[b].object->Name();
            }
        }
    }

    // The rectangle of a child found by name under the object.
    const engine::Component* Child(const engine::Component& of, const std::string& name) const {
        // Searches below the object at any depth. What comes back is always a RectTransform behind
        // a Component pointer, which is why callers may static_cast it down to read its corners.
        const engine::Transform* found = TransformExtension::FindDeepChild(of.transform(), name);
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? &engine::RectTransform::Of(found->gameObject()) : nullptr;
    }

    // The elements that must stay clear of each other while a level is played. Some may be hidden
    // in a given phase, as the hint button is during the design choice; ExpectNoOverlaps skips
    // those.
    std::vector<const engine::Component*> Hud() const {
        const MainSceneObjects& o = Objects();
        const engine::Component& hud = *o.hudView;
        return {o.restartButton,     o.settingsButton,
                Child(hud, "Coins"), Child(hud, "LevelProgress"),
                Child(hud, "Star"),  Child(hud, "Hint")};
    }
};

// One long session rather than a test per screen. Moving a step means checking that the screen it
// needs is still reached, and a failed ASSERT_ ends the run because later steps would act on the
// wrong screen.
TEST_P(MainSceneLayout, EveryScreenKeepsItsLabelsInsideAndClearOfTheRoom) {
    LaunchAndResize();
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64));
    // Here and after later changes of screen, the extra frames let the view settle before it is
    // measured.
    Frames(20);
    ExpectLabelsInside("consent");
    Tap(*Objects().consentAccept);
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
    Frames(40);
    ExpectLabelsInside("town");
    // On a wide screen the banner and the prompt stand in a column right of the house, which
    // keeps the height: the house's lawn is then as tall as a third of the screen at least.
    const Vector2 townScreen(app->ScreenSize());
    if (townScreen.x > townScreen.y) {
        const engine::Component& town = *Objects().townView;
        // Begins at the right edge of the screen and ends as the left edge of whichever element
        // reaches further left.
        float column = townScreen.x;
        for (const char* name : {"LevelBanner", "TapPrompt"}) {
            const Box box =
                ScreenBox(*static_cast<const engine::RectTransform*>(Child(town, name)));
            EXPECT_GT(box.low.x, townScreen.x / 2.0f) << name << " " << Describe(box);
            column = std::min(column, box.low.x);
        }
        const engine::GameObject* house = app->GetScene().Find("HousePreview");
        ASSERT_NE(house, nullptr);
        Box lawn;
        // The town's lawns are round, two units across from the middle.
        for (int step = 0; step < 12; ++step) {
            // Twelve points 30 degrees apart. They include the four axis directions, where the
            // circle reaches furthest along x and z.
            const float angle = static_cast<float>(step) * std::numbers::pi_v<float> / 6.0f;
            lawn.Add(Vector2(Objects().mainCamera->WorldToScreenPoint(
                house->transform().Position() +
                2.0f * Vector3{std::cos(angle), 0.0f, std::sin(angle)})));
        }
        EXPECT_LT(lawn.high.x, column) << "the lawn " << Describe(lawn) << " reaches the column";
        // In the 1280 by 720 window the lawn has to be more than 240 pixels high.
        EXPECT_GT(lawn.high.y - lawn.low.y, townScreen.y / 3.0f) << Describe(lawn);
    }

    // The meta house and a room's upgrade screen, and back to the town.
    Tap(*Objects().metaHouseButton);
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().metaHouseView); }));
    Frames(60);
    ExpectLabelsInside("meta house");
    const MetaRoom* room = Objects().metaHouse->InstantiatedRooms().back().Get();
    ASSERT_NE(room, nullptr);
    // The room is an object in the world and has no rectangle to tap, so a point one unit above
    // its origin is projected to the screen and pressed there.
    TapAt(Vector2(Objects().mainCamera->WorldToScreenPoint(room->transform().Position() +
                                                           Vector3{0.0f, 1.0f, 0.0f})));
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().metaUpgradeView); }));
    Frames(20);
    ExpectLabelsInside("room upgrade");
    Tap(*Objects().metaUpgradeClose);
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().metaHouseView); }));
    Frames(30);
    // The upgrade screen closes onto the meta house and the meta house onto the town, so both have
    // to be left before the house can be tapped to start the level.
    Tap(*Objects().metaBack);
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().townView); }));
    Frames(60);

    Tap(*Objects().houseTap);
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
    Frames(64);
    ExpectLabelsInside("design");
    // A refusal shows on its design's card, so the list's edge never cuts it.
    int refusals = 0;
    // Inactive cards are included, since the place of a refusal on its card can be checked without
    // provoking one.
    for (const DesignPreviewUI* preview :
         app->GetScene().FindObjectsOfType<DesignPreviewUI>(true)) {
        const Box card = ScreenBox(engine::RectTransform::Of(preview->gameObject()));
        const Box refusal = ScreenBox(
            *static_cast<const engine::RectTransform*>(Child(*preview, "NotEnoughCoins")));
        EXPECT_TRUE(refusal.low.x >= card.low.x && refusal.high.x <= card.high.x &&
                    refusal.low.y >= card.low.y && refusal.high.y <= card.high.y)
            << Describe(refusal) << " off its card " << Describe(card);
        ++refusals;
    }
    // At least four cards must have been checked, so a list that failed to fill does not pass
    // unnoticed.
    EXPECT_GT(refusals, 3);
    std::vector<const engine::Component*> design = Hud();
    design.push_back(Child(*Objects().designView, "DesignList"));
    ExpectNoOverlaps("design", design);
    // Kept for the whole test, because the same button is expected hidden here, shown while
    // decorating and hidden again on the win screen.
    const engine::GameObject& hintButton = Child(*Objects().hudView, "Hint")->gameObject();
    EXPECT_FALSE(Showing(hintButton)) << "nothing to hint at before the items are out";

    // Calls the phase directly instead of tapping a button, which moves on to decorating whatever
    // the layout looks like.
    Phases().gameObject().GetComponent<ChoosingRoomDesignPhase>()->OnNextClick();
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }));
    Frames(80);
    ExpectLabelsInside("decorate");
    Objects().settingsPanel->ShowView();
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().settingsView); }));
    Frames(20);
    ExpectLabelsInside("settings");
    Objects().settingsPanel->ShowComfortPanel();
    Frames(2);
    ExpectLabelsInside("comfort");
    Objects().settingsPanel->HideComfortPanel();
    // The player's levels: a name as long as a level's may be, and a broken file's reason.
    LevelDraft mine = *LevelDraft::Of(Shipped().database, "level_03");
    // A run of the letter W is about the widest text that a name of the greatest length can
    // produce.
    mine.name = std::string(ContentLimits::kMaxLevelNameLength, 'W');
    const std::filesystem::path folder = data.path / MyLevelsFolder::kFolderName;
    ASSERT_TRUE(MyLevelsFolder::Save(mine, folder, NOOK_CONTENT_DIR).error.empty());
    // The text breaks off inside a string, so it is not valid JSON. The temporary stream closes at
    // the end of this statement, so the file is complete on disk before the panel is opened.
    std::ofstream(folder / "levels" / "my_broken.json") << "{\"levelName\": \"Broken";
    Objects().myLevels->ShowPanel();
    Frames(2);
    ExpectLabelsInside("my levels");
    Objects().myLevels->Share(0);
    Frames(2);
    ExpectLabelsInside("my levels, shared");
    // The panels are closed again before the rate prompt and the hint, which are measured on the
    // decorating screen.
    Objects().myLevels->HidePanel();
    Objects().settingsPanel->ExitView();
    Objects().rateController->ShowView();
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().rateView); }));
    Frames(20);
    ExpectLabelsInside("rate prompt");
    Objects().rateController->OnClickLater();
    Frames(30);
    EXPECT_TRUE(Showing(hintButton));
    ExpectNoOverlaps("decorate", Hud());
    // A hint's words under the bar, clear of the room and the buttons.
    Tap(*Child(*Objects().hudView, "Hint"));
    Frames(20);
    const engine::Component* hintWords = Child(*Objects().hudView, "HintMessage");
    EXPECT_TRUE(Showing(hintWords->gameObject()));
    // On an opaque plate of its own, whatever the room's backdrop: 4.5:1 at least.
    const auto* plate = hintWords->gameObject().GetComponent<engine::UiImage>();
    const auto* words = hintWords->gameObject().GetComponentInChildren<engine::Text>();
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(words, nullptr);
    // Has to hold for the next line to mean anything: ContrastRatio ignores alpha, and the room
    // would shine through a translucent plate.
    EXPECT_EQ(plate->GetColor().a, 1.0f);
    EXPECT_GE(ContrastRatio(plate->GetColor(), words->GetColor()), 4.5f);
    ExpectLabelsInside("hint");
    std::vector<const engine::Component*> hinted = Hud();
    hinted.push_back(hintWords);
    ExpectNoOverlaps("hint", hinted);
    // Measured while the hint is still up, and compared below with the room and with each shown
    // element of the HUD.
    const Box platform = PlatformOnScreen();
    const Vector2 screen(app->ScreenSize());
    EXPECT_TRUE(platform.low.x >= 0.0f && platform.low.y >= 0.0f && platform.high.x <= screen.x &&
                platform.high.y <= screen.y)
        << "the platform is cut off: " << Describe(platform);
    EXPECT_FALSE(platform.Overlaps(RoomOnScreen(), 1.0f)) << "the platform covers the room";
    for (const engine::Component* element : Hud()) {
        if (!Showing(element->gameObject())) continue;
        EXPECT_FALSE(
            ScreenBox(engine::RectTransform::Of(element->gameObject())).Overlaps(platform, 1.0f))
            << element->gameObject().Name() << " covers the platform " << Describe(platform);
    }
    // Each a fair size: on a wide screen the platform stands beside the room, which keeps the
    // screen's height rather than sharing it with the platform.
    const Box decorated = RoomOnScreen();
    const float shorter = std::min(screen.x, screen.y);
    // At least 162 pixels wide in the 540 by 960 window and 216 in the 1280 by 720 one.
    EXPECT_GE(platform.high.x - platform.low.x, 0.3f * shorter) << Describe(platform);
    if (screen.x > screen.y) {
        EXPECT_GT(platform.low.x, decorated.high.x) << "beside the room " << Describe(decorated);
        // For a height of 720 pixels the room must keep at least 324 of them.
        EXPECT_GE(decorated.high.y - decorated.low.y, 0.45f * screen.y) << Describe(decorated);
    }

    // Raises the event directly, so the level ends without placing a single item.
    app->Events().Execute(LevelEvents::OnLevelCompleted);
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::LevelCompleted; }));
    Frames(100);
    ExpectLabelsInside("win");
    EXPECT_FALSE(Showing(hintButton)) << "the win screen's coin row takes its place";
    const engine::Component& win = *Objects().winView;
    // Not the Hud() list: the settings button is left out, and the caption, the reward panel and
    // the claim button of the win view join in.
    ExpectNoOverlaps(
        "win", {Objects().restartButton, Child(*Objects().hudView, "Coins"),
                Child(*Objects().hudView, "LevelProgress"), Child(*Objects().hudView, "Star"),
                Child(*Objects().hudView, "Hint"), Child(win, "Caption"), Child(win, "RewardPanel"),
                Objects().claimX2Button});

    Tap(*Objects().claimX2Button);
    ASSERT_TRUE(RunUntil([&] {
        // The view and its countdown may not exist yet while the ad is opening, so both are
        // checked before the text is read.
        const engine::LocalAdView* ad = Objects().adNetwork->View();
        return ad != nullptr && ad->Countdown() != nullptr &&
               ad->Countdown()->GetText() == "Reward granted";
    }));
    Frames(2);
    ExpectLabelsInside("rewarded ad");
}

// Right after the window changes size, frame by frame, the room stays whole under the bar: it
// cuts to its new place instead of gliding there from a place the bar covers.
TEST_P(MainSceneLayout, AfterAResizeTheRoomNeverSlidesUnderTheBar) {
    // Launched with a level, the scene goes from the consent straight to the design choice,
    // without the town in between. The window keeps its first size until the room is in place,
    // because the resize itself is under test.
    Launch(Shipped().database.levels.at("level_01"));
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64));
    Tap(*Objects().consentAccept);
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
    Phases().gameObject().GetComponent<ChoosingRoomDesignPhase>()->OnNextClick();
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }));
    Frames(80);
    const Window& window = GetParam();
    app->SetPixelRatio(window.pixelRatio);
    app->SetScreenSize({static_cast<int>(std::lround(window.points.x * window.pixelRatio)),
                        static_cast<int>(std::lround(window.points.y * window.pixelRatio))});
    // Checks each frame on its own. A look at the last frame alone would miss a room that glides
    // past the bar and still ends in the right place.
    for (int frame = 1; frame <= 12; ++frame) {
        Frames(1);
        (void)engine::Canvas::CollectDrawLists(app->GetScene());
        const Box bar = ScreenBox(
            *static_cast<const engine::RectTransform*>(Child(*Objects().hudView, "LevelProgress")));
        const Box room = RoomOnScreen();
        // With y up, the room's top edge must not rise more than a pixel above the bar's lower
        // edge.
        EXPECT_LE(room.high.y, bar.low.y + 1.0f)
            << "frame " << frame << ": the room " << Describe(room) << " under the bar "
            << Describe(bar);
    }
}

// Phone, narrow phone, the tallest aspect we support (9:21), a landscape desktop window, and a
// dense phone's screen held upright and turned.
INSTANTIATE_TEST_SUITE_P(Windows, MainSceneLayout,
                         testing::Values(Window{{540, 960}}, Window{{360, 800}}, Window{{360, 840}},
                                         Window{{1280, 720}}, Window{{412, 915}, 2.625f},
                                         Window{{915, 412}, 2.625f},
                                         Window{{360, 800}, 1.0f, true}),
                         [](const testing::TestParamInfo<Window>& param) {
                             // Test names within a suite have to be unique, and two of the windows
                             // are 360 by 800. The suffix tells them apart, as 360x800 and
                             // 360x800LargerText; a dense one becomes 412x915Dense.
                             const Window& window = param.param;
                             std::string name = std::to_string(static_cast<int>(window.points.x)) +
                                                "x" +
                                                std::to_string(static_cast<int>(window.points.y));
                             if (window.pixelRatio != 1.0f) name += "Dense";
                             if (window.largerText) name += "LargerText";
                             return name;
                         });

}  // namespace
}  // namespace game

namespace game {
namespace {

// A suite of its own without the window parameter, so its test runs once and at the size the scene
// launches with.
class MainSceneStorage : public MainSceneTest {};

// Picked up from the platform and let go where it cannot stand, an item glides back to where it
// lay, not elsewhere on the platform.
TEST_F(MainSceneStorage, AnItemLetGoOffTheRoomGoesBackToItsOwnPlace) {
    Launch(Shipped().database.levels.at("level_01"));
    ASSERT_TRUE(RunUntil([&] { return Visible(Objects().consentView); }, 64));
    const auto corners =
        engine::RectTransform::Of(Objects().consentAccept->gameObject()).WorldCorners();
    // The middle of the button, worked out here because the Tap helper belongs to the other
    // fixture.
    const Vector2 acceptAt((corners[0] + corners[2]) * 0.5f);
    app->Input().PointerDown(acceptAt);
    Frames(1);
    app->Input().PointerUp(acceptAt);
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::ChoosingRoomDesign; }));
    Phases().gameObject().GetComponent<ChoosingRoomDesignPhase>()->OnNextClick();
    ASSERT_TRUE(RunUntil([&] { return Phases().CurrentPhase() == Phase::Decoration; }));
    Frames(96);  // the platform has slid in

    engine::GameObject* item = LevelManager::instance()->Items().ItemInGame(0);
    ASSERT_NE(item, nullptr);
    // Read after the platform has come to rest. Taken earlier, it would be a point on the way in
    // and not the place to return to.
    const Vector3 before = item->transform().Position();
    const engine::Camera& camera = *Objects().mainCamera;
    // Aims a little above the item's origin, so that the press lands on its body.
    const Vector2 from(camera.WorldToScreenPoint(before + Vector3{0.0f, 0.2f, 0.0f}));
    // Far to the side of the platform, over neither the room nor the platform.
    const Vector2 away{from.x > 270.0f ? from.x - 200.0f : from.x + 200.0f, from.y + 20.0f};
    app->Input().PointerDown(from);
    Frames(2);
    // Drags in eight equal moves of 25 pixels across and 2.5 up, with two frames after each, so
    // the item can follow as it would under a finger.
    for (int step = 1; step <= 8; ++step) {
        app->Input().PointerMove(from + (away - from) * (static_cast<float>(step) / 8.0f));
        Frames(2);
    }
    // Without this check an item that was never picked up would pass the final one, since it would
    // still lie in its place.
    ASSERT_GT(glm::distance(item->transform().Position(), before), 0.3f) << "it was picked up";
    app->Input().PointerUp(away);
    // Time for the glide back. The item must then be within 0.02 units of where it lay, which a
    // neighbouring spot on the platform would not satisfy.
    Frames(64);
    EXPECT_LT(glm::distance(item->transform().Position(), before), 0.02f)
        << "back at " << item->transform().Position().x << ", " << item->transform().Position().y
        << ", " << item->transform().Position().z << " instead of " << before.x << ", " << before.y
        << ", " << before.z;
}

}  // namespace
}  // namespace game
