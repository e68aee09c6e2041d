/*
 * Tells the room's and the town's framing which outlines and which interface rectangles belong to
 * each camera shot. SetCameraShots gives both framings the same navigation graph and a default
 * shot each, and the room two named shots besides. The widgets it takes rectangles from must exist
 * by then, since they are dereferenced here.
 */
#include "game/Scene/CameraShots.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/RoomFraming.h"
#include "game/Scene/ScreenFraming.h"
#include "game/Scene/Screens/DesignScreen.h"
#include "game/Scene/Screens/HudScreen.h"
#include "game/Scene/Screens/TownScreen.h"
#include "game/Scene/Screens/WinScreen.h"
#include "game/UI/InGame/LevelProgressBar.h"

namespace game {
namespace {

using engine::Vector3;

// The town's houses stand on a lawn at most this wide and rise at most this high above it.
constexpr float kLawnRadius = 2.0f;
constexpr float kHouseRadius = 1.3f;
constexpr float kHouseHeight = 2.6f;

// Rings round the lawn and round the roofs: whichever way a house is turned, it is inside.
std::vector<Vector3> HouseOutline(Vector3 at) {
    constexpr int kSteps = 12;
    std::vector<Vector3> points;
    for (int step = 0; step < kSteps; ++step) {
        // Twelve steps of 30 degrees give 24 points. Step 3 is 90 degrees: its lawn point lies 2
        // along z from `at`, its roof point 1.3 along z and 2.6 up.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(step) / kSteps;
        const Vector3 round{std::cos(angle), 0.0f, std::sin(angle)};
        points.push_back(at + round * kLawnRadius);
        points.push_back(at + round * kHouseRadius + Vector3{0.0f, kHouseHeight, 0.0f});
    }
    return points;
}

engine::RectTransform* RectOf(const engine::Component& component) {
    return &engine::RectTransform::Of(component.gameObject());
}

// The panel a label sits on.
engine::RectTransform* PanelOf(const engine::Text& label) {
    // The label must have a parent, since it is dereferenced here.
    return &engine::RectTransform::Of(label.transform().Parent()->gameObject());
}

}  // namespace

void SetCameraShots(ScreenFraming& room, ScreenFraming& town, const RoomFraming& framing,
                    engine::NavigationGraph& graph, const HudScreen& hud,
                    const DesignScreen& design, const WinScreen& win, const TownScreen& townScreen,
                    engine::Vector3 house) {
    const std::vector<engine::Ref<engine::RectTransform>> hudRow{
        hud.restartRect, hud.coinsPanel, RectOf(*hud.progressBar), hud.barStar};
    room.SetGraph(&graph);
    room.SetDefaultShot({framing.Outline(RoomFraming::Storage::Front),
                         hudRow,
                         {},
                         framing.Outline(RoomFraming::Storage::Beside)});
    // Both named shots use the outline for Storage::None and leave the last list empty, while the
    // default shot has the Front outline first and the Beside outline last.
    room.SetShot("SelectRoomDesign",
                 {framing.Outline(RoomFraming::Storage::None), hudRow, {design.listParent}, {}});
    room.SetShot("WinLevel", {framing.Outline(RoomFraming::Storage::None),
                              hudRow,
                              {PanelOf(*win.rewardLabel), RectOf(*win.claimX2Button)},
                              {}});

    town.SetGraph(&graph);
    // The outline is worked out once from `house`, so a house at another position needs a new
    // call.
    town.SetDefaultShot({HouseOutline(house),
                         {hud.restartRect, hud.coinsPanel, PanelOf(*townScreen.levelLabel)},
                         {townScreen.prompt, RectOf(*townScreen.metaHouseButton)},
                         {}});
}

}  // namespace game
