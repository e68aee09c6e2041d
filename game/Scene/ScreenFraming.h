#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/CameraFraming.h"

namespace engine {
class NavigationGraph;
class RectTransform;
class VirtualCamera;
}  // namespace engine

namespace game {

// Keeps a virtual camera's subject whole in the part of the screen the interface leaves free,
// at any window size and aspect. Each screen of the graph may have its own shot: what to frame
// and the elements it must stay clear of, above it and below it. The shot follows the
// elements as they move and the window as it changes: a new window size cuts to the new
// shot, a new screen glides to it (or cuts, with reduced motion).
//
// WARNING: create it before the camera brain, which copies the virtual camera each frame.
class ScreenFraming final : public engine::Component {
public:
    struct Shot {
        std::vector<engine::Vector3> subject;  // world points that must all be seen
        // Screen-canvas elements the subject stays under, and over; hidden ones do not count.
        std::vector<engine::Ref<engine::RectTransform>> above;
        std::vector<engine::Ref<engine::RectTransform>> below;
        // What to frame instead on a wide screen, when not empty.
        std::vector<engine::Vector3> wideSubject;
    };
    // The subject's extent is this much more than itself, so it never touches the free area's
    // edges, and the free area keeps this share of the screen clear beside the elements.
    static constexpr float kMargin = 1.06f;
    static constexpr float kGap = 0.01f;
    static constexpr float kSide = 0.03f;  // of the screen's width, kept clear at either side
    // On a wide screen: what stands beside the room, such as the paint rollers, stays whole.
    static constexpr float kWideSide = 0.07f;
    // Going beside an element must make the subject at least this much larger (in its size).
    static constexpr float kAsideGain = 0.95f;
    static constexpr float kGlideTime = 0.15f;  // the time constant of a glide, seconds
    static constexpr float kDistance = 30.0f;   // from the subject's centre to the camera

    // The graph whose current node picks the shot; without one the default shot is used.
    void SetGraph(engine::NavigationGraph* graph);
    void SetDefaultShot(Shot shot) { _default = std::move(shot); }
    void SetShot(std::string node, Shot shot);

    // The band the current shot leaves free, as shares of the screen kept clear at each edge.
    // On a wide screen, an element on one side of the screen's middle is kept clear of either
    // above or below it, or beside it, whichever leaves the subject larger: a panel in a corner
    // moves the subject aside rather than shrinking it under the panel.
    [[nodiscard]] engine::CameraFraming::Band FreeBand() const;

protected:
    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] const Shot& CurrentShot() const;
    [[nodiscard]] const std::vector<engine::Vector3>& CurrentSubject() const;
    [[nodiscard]] engine::CameraFraming::Shot Fit(const engine::CameraFraming::Band& band) const;

    engine::Ref<engine::VirtualCamera> _camera;
    engine::Ref<engine::NavigationGraph> _graph;
    Shot _default;
    std::vector<std::pair<std::string, Shot>> _shots;

    bool _placed{false};
    engine::Vector2Int _screen{0};
    engine::Vector3 _position{0.0f};
    float _size{1.0f};
};

}  // namespace game
