#pragma once

#include "engine/math/Math.h"

namespace engine {
class NavigationGraph;
}

namespace game {

class ScreenFraming;
struct DesignScreen;
struct HudScreen;
struct RoomFraming;
struct TownScreen;
struct WinScreen;

// What the room and town cameras show on each screen of the main graph, clear of that
// screen's interface: the room with its storage platform while decorating, the room alone
// under the design list and on the win screen, and the house standing at `house` between the
// town's banner and prompt.
void SetCameraShots(ScreenFraming& room, ScreenFraming& town, const RoomFraming& framing,
                    engine::NavigationGraph& graph, const HudScreen& hud,
                    const DesignScreen& design, const WinScreen& win, const TownScreen& townScreen,
                    engine::Vector3 house);

}  // namespace game
