#include "game/Scene/ScreenFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraFraming.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ScreenFraming::SetGraph(engine::NavigationGraph* graph) {
    _graph = graph;
}

void ScreenFraming::SetShot(std::string node, Shot shot) {
    _shots.emplace_back(std::move(node), std::move(shot));
}

void ScreenFraming::Awake() {
    _camera = gameObject().GetComponent<engine::VirtualCamera>();
}

const ScreenFraming::Shot& ScreenFraming::CurrentShot() const {
    if (!_graph) return _default;
    const std::string& node = _graph->CurrentNode();
    const auto found = std::find_if(_shots.begin(), _shots.end(),
                                    [&](const auto& shot) { return shot.first == node; });
    return found != _shots.end() ? found->second : _default;
}

engine::Vector2 ScreenFraming::FreeBand() const {
    const engine::Vector2Int screen = App().ScreenSize();
    if (screen.y <= 0) return engine::Vector2{0.0f};
    const float height = static_cast<float>(screen.y);
    const Shot& shot = CurrentShot();
    // Screen canvases lay out in pixels with y up; hidden elements keep nothing clear.
    engine::Vector2 band{0.0f};
    for (const engine::Ref<engine::RectTransform>& element : shot.above) {
        if (!element || !element->gameObject().ActiveInHierarchy()) continue;
        const auto corners = element->WorldCorners();
        const float lowest = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        band.x = std::max(band.x, 1.0f - lowest / height + kGap);
    }
    for (const engine::Ref<engine::RectTransform>& element : shot.below) {
        if (!element || !element->gameObject().ActiveInHierarchy()) continue;
        const auto corners = element->WorldCorners();
        const float highest = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        band.y = std::max(band.y, highest / height + kGap);
    }
    return glm::clamp(band, engine::Vector2{0.0f}, engine::Vector2{1.0f});
}

void ScreenFraming::Update() {
    const engine::Vector2Int screen = App().ScreenSize();
    if (!_camera || screen.x <= 0 || screen.y <= 0) return;
    const Shot& shot = CurrentShot();
    if (shot.subject.empty()) return;
    // The interface lays itself out for a new size only as it is drawn: without this, the cut
    // would go to the old layout's band and the next frames glide the subject under the new one.
    if (screen != _screen) {
        for (engine::Canvas* canvas : gameObject().GetScene().FindObjectsOfType<engine::Canvas>())
            canvas->FitScreen();
    }
    const engine::Vector2 band = FreeBand();
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    engine::Transform& camera = transform();
    // The camera hangs from a rig that only ever turns it about the room's centre, so its
    // pose relative to the rig is the pose the rig's rest would give it.
    const engine::CameraFraming::Shot target = engine::CameraFraming::Fit(
        shot.subject, camera.LocalRotation(), aspect, {band.x, band.y, kSide}, kMargin, kDistance);
    if (!_placed || screen != _screen) {
        _position = target.position;
        _size = target.orthographicSize;
    } else {
        const float share = 1.0f - std::exp(-App().GetTime().UnscaledDeltaTime() / kGlideTime);
        _position += (target.position - _position) * share;
        _size += (target.orthographicSize - _size) * share;
    }
    _placed = true;
    _screen = screen;
    camera.SetLocalPosition(_position);
    _camera->SetOrthographicSize(_size);
}

}  // namespace game
