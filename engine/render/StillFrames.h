#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/FrameFingerprint.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// Which frames a loop may leave undrawn: while the window is out of focus and no touch is in
// progress, a frame that would come out as the one on screen. The game still steps, so a
// component that animates from Update alone, a timer or a tween brings frames back as soon as
// the picture changes; while nothing changes, the loop may sleep between looks.
class StillFrames {
public:
    // After the frame's step, with the lists it would draw: whether it must be drawn.
    [[nodiscard]] bool NeedsDrawing(Scene& scene, const std::vector<const UiDrawList*>& uiLists,
                                    bool focused);
    // How long the loop may wait for an event before it steps again: nothing after a drawn
    // frame; after an undrawn one, a frame's time while a tween, routine or delayed call is
    // pending, else a longer look.
    [[nodiscard]] int WaitMilliseconds(const Application& app) const;

private:
    FrameFingerprint _shown;
    bool _undrawn{false};
};

}  // namespace engine
