#include "engine/render/StillFrames.h"

#include "engine/core/Application.h"

namespace engine {
namespace {

constexpr int kFrameMilliseconds = 16;
// A change that comes from the game's clock alone shows at most this late in a window out of
// focus; what follows it runs at the full rate again.
constexpr int kLookMilliseconds = 100;

}  // namespace

bool StillFrames::NeedsDrawing(Scene& scene, const std::vector<const UiDrawList*>& uiLists,
                               bool focused) {
    if (focused || scene.App().Input().Active()) {
        // In focus every frame is drawn, so the digest would cost for nothing.
        _shown.Forget();
        _undrawn = false;
        return true;
    }
    _undrawn = !_shown.Take(scene, uiLists);
    return !_undrawn;
}

int StillFrames::WaitMilliseconds(const Application& app) const {
    if (!_undrawn) return 0;
    return app.Animating() ? kFrameMilliseconds : kLookMilliseconds;
}

}  // namespace engine
