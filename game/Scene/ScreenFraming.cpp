#include "game/Scene/ScreenFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/RectTransform.h"
#include "game/Player/ComfortSettings.h"

namespace game {

void ScreenFraming::SetGraph(engine::NavigationGraph* graph) {
    _graph = graph;
}

void ScreenFraming::SetShot(std::string node, Shot shot) {
    // The lookup takes the first entry for a node, so give each node one shot; a later one under
    // the same name is not reached.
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

const std::vector<engine::Vector3>& ScreenFraming::CurrentSubject() const {
    const Shot& shot = CurrentShot();
    const engine::Vector2Int screen = App().ScreenSize();
    return screen.x > screen.y && !shot.wideSubject.empty() ? shot.wideSubject : shot.subject;
}

engine::CameraFraming::Shot ScreenFraming::Fit(const engine::CameraFraming::Band& band) const {
    const engine::Vector2Int screen = App().ScreenSize();
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    // The camera hangs from a rig that only ever turns it about the room's centre, so its
    // pose relative to the rig is the pose the rig's rest would give it.
    return engine::CameraFraming::Fit(CurrentSubject(), transform().LocalRotation(), aspect, band,
                                      kMargin, kDistance);
}

engine::CameraFraming::Band ScreenFraming::FreeBand() const {
    const engine::Vector2Int screen = App().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return {};
    const engine::Vector2 size(screen);
    const Shot& shot = CurrentShot();
    // What keeping clear of each shown element takes from the screen: above or below it, and
    // for one off the middle, beside it. Screen canvases lay out in pixels with y up.
    struct Clearance {
        engine::CameraFraming::Band vertical;
        std::optional<engine::CameraFraming::Band> beside;
    };
    std::vector<Clearance> clearances;
    const auto add = [&](const engine::Ref<engine::RectTransform>& element, bool isAbove) {
        if (!element || !element->gameObject().ActiveInHierarchy()) return;
        const auto corners = element->WorldCorners();
        engine::Vector2 low{corners[0]};
        engine::Vector2 high{corners[0]};
        for (const engine::Vector3& corner : corners) {
            low = glm::min(low, engine::Vector2(corner));
            high = glm::max(high, engine::Vector2(corner));
        }
        Clearance clearance;
        if (isAbove) {
            clearance.vertical.top = 1.0f - low.y / size.y + kGap;
        } else {
            clearance.vertical.bottom = high.y / size.y + kGap;
        }
        // On an upright screen the subject is as wide as it can be: nothing goes beside it.
        if (size.x <= size.y) {
        } else if (low.x >= size.x * 0.5f) {
            clearance.beside = engine::CameraFraming::Band{};
            clearance.beside->right = 1.0f - low.x / size.x + kGap;
        } else if (high.x <= size.x * 0.5f) {
            clearance.beside = engine::CameraFraming::Band{};
            clearance.beside->left = high.x / size.x + kGap;
        }
        clearances.push_back(clearance);
    };
    for (const auto& element : shot.above) add(element, true);
    for (const auto& element : shot.below) add(element, false);
    // Few elements: every choice is tried.
    const auto bandOf = [&](unsigned choice) {
        const float side = size.x > size.y ? kWideSide : kSide;
        engine::CameraFraming::Band band{0.0f, 0.0f, side, side};
        for (std::size_t i = 0; i < clearances.size(); ++i) {
            const bool aside = (choice >> i & 1u) != 0u;
            const engine::CameraFraming::Band& take =
                aside ? *clearances[i].beside : clearances[i].vertical;
            band.top = std::max(band.top, take.top);
            band.bottom = std::max(band.bottom, take.bottom);
            band.left = std::max(band.left, take.left);
            band.right = std::max(band.right, take.right);
        }
        band.top = std::clamp(band.top, 0.0f, 1.0f);
        band.bottom = std::clamp(band.bottom, 0.0f, 1.0f);
        return band;
    };
    // A band that leaves no room is the worst choice, though the fit would use the whole screen.
    const auto sizeFor = [&](const engine::CameraFraming::Band& band) {
        if (band.top + band.bottom >= 1.0f || band.left + band.right >= 0.95f) {
            return std::numeric_limits<float>::max();
        }
        return Fit(band).orthographicSize;
    };
    engine::CameraFraming::Band best = bandOf(0u);
    if (CurrentSubject().empty() || clearances.size() > 8) return best;
    float smallest = sizeFor(best);
    for (unsigned choice = 1; choice < (1u << clearances.size()); ++choice) {
        bool possible = true;
        for (std::size_t i = 0; i < clearances.size(); ++i) {
            if ((choice >> i & 1u) != 0u && !clearances[i].beside) possible = false;
        }
        if (!possible) continue;
        const engine::CameraFraming::Band band = bandOf(choice);
        const float orthographic = sizeFor(band);
        // Only a clear gain moves the subject off the middle.
        if (orthographic < smallest * kAsideGain) {
            smallest = orthographic;
            best = band;
        }
    }
    return best;
}

void ScreenFraming::Update() {
    const engine::Vector2Int screen = App().ScreenSize();
    if (!_camera || screen.x <= 0 || screen.y <= 0) return;
    if (CurrentSubject().empty()) return;
    // The interface lays itself out for a new size only as it is drawn: without this, the cut
    // would go to the old layout's band and the next frames glide the subject under the new one.
    if (screen != _screen) {
        for (engine::Canvas* canvas : gameObject().GetScene().FindObjectsOfType<engine::Canvas>())
            canvas->FitScreen();
    }
    const engine::CameraFraming::Shot target = Fit(FreeBand());
    engine::Transform& camera = transform();
    // With reduced motion a new screen's shot is cut to as well.
    if (!_placed || screen != _screen || ComfortSettings::Current().reduceMotion) {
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
