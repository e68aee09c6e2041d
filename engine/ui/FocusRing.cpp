/*
 * Keeps a focus that steps through the buttons a tap could reach, and draws a ring of four bars
 * around the focused one. Step picks from the list Reachable builds, Focus scrolls the button into
 * view and attaches the ring, and Press taps the button's middle through the input system instead
 * of calling its listeners. Update drops the focus once its button is no longer reachable. Outline
 * rings something without focusing it, so a focused button and an outlined object exclude each
 * other.
 */
#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

// Buttons whose middles are closer than this in height are one row.
constexpr float kRowTolerance = 8.0f;

// True for the ancestor itself too, so a graphic on the button's own object counts as the
// button's.
bool Below(const Transform& child, const Transform& ancestor) {
    for (const Transform* t = &child; t != nullptr; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Asks the canvases in touch order, so a panel on a higher canvas hides the buttons under it. Each
// Raycast also lays its canvas out.
Graphic* TopmostGraphic(Scene& scene, Vector2 position) {
    for (Canvas* canvas : Canvas::InRaycastOrder(scene)) {
        if (Graphic* hit = canvas->Raycast(position)) return hit;
    }
    return nullptr;
}

// The list `button` stands in when its middle is outside the list's viewport.
ScrollRect* ScrolledOut(const Button& button) {
    auto* list = button.gameObject().GetComponentInParent<ScrollRect>();
    if (list == nullptr || !list->IsActiveAndEnabled()) return nullptr;
    const auto corners = RectTransform::Of(list->gameObject()).WorldCorners();
    const Vector2 middle = FocusRing::PressPoint(button);
    const bool inside = middle.x >= corners[0].x && middle.x <= corners[2].x &&
                        middle.y >= corners[0].y && middle.y <= corners[2].y;
    return inside ? nullptr : list;
}

}  // namespace

// Halfway along the diagonal: corners (100, 200) and (300, 260) give (200, 230). The result is
// used as a screen position, which fits screen-space canvases, where world units are pixels.
Vector2 FocusRing::PressPoint(const Button& button) {
    const auto* rect = button.gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return Vector2(button.transform().Position());
    const auto corners = rect->WorldCorners();
    return Vector2((corners[0] + corners[2]) / 2.0f);
}

std::vector<Button*> FocusRing::Reachable(Scene& scene) {
    std::vector<std::pair<Vector2, Button*>> found;
    for (Button* button : scene.FindObjectsOfType<Button>()) {
        // The cheap checks go first, since each button that passes them costs a raycast.
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        const Vector2 middle = PressPoint(*button);
        const Graphic* hit = TopmostGraphic(scene, middle);
        // One scrolled out of its list is reached too: focusing it scrolls it in.
        const bool reached = hit != nullptr && Below(hit->transform(), button->transform());
        if (!reached && ScrolledOut(*button) == nullptr) continue;
        found.emplace_back(middle, button);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.y - b.first.y) > kRowTolerance) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<Button*> buttons;
    for (const auto& [middle, button] : found) buttons.push_back(button);
    return buttons;
}

// Clearing the focus makes Press return false, while _outlined keeps Update from hiding the ring.
void FocusRing::Outline(RectTransform& target) {
    _focused = nullptr;
    _outlined = &target.gameObject();
    AttachRing(target.gameObject());
}

void FocusRing::Focus(Button* button) {
    _focused = button;
    _outlined = nullptr;
    if (button != nullptr) {
        // Scroll before attaching: AttachRing reads the button's world corners to decide on which
        // side the bars go.
        if (ScrollRect* list = ScrolledOut(*button))
            list->ScrollToShow(RectTransform::Of(button->gameObject()));
        AttachRing(button->gameObject());
    } else if (GameObject* ring = _ring.Get()) {
        ring->SetActive(false);
    }
}

void FocusRing::Step(int step) {
    const std::vector<Button*> buttons = Reachable(gameObject().GetScene());
    if (buttons.empty()) {
        Clear();
        return;
    }
    const auto count = static_cast<int>(buttons.size());
    const auto at = std::find(buttons.begin(), buttons.end(), _focused.Get());
    int index = 0;
    if (at == buttons.end()) {
        // With nothing focused, or a focus that is no longer reachable, a forward step enters at
        // the first button and a backward one at the last.
        index = step > 0 ? 0 : count - 1;
    } else {
        // The remainder of a negative number is negative in C++, hence the second round: with 5
        // buttons, index 0 and step -1, -1 % 5 is -1, plus 5 is 4, and 4 % 5 is 4, the last
        // button.
        index = ((static_cast<int>(at - buttons.begin()) + step) % count + count) % count;
    }
    Focus(buttons[static_cast<std::size_t>(index)]);
}

bool FocusRing::Press() {
    const Button* button = _focused.Get();
    if (button == nullptr) return false;
    Tap(*button);
    return true;
}

void FocusRing::Tap(const Button& button) {
    // The key that pressed is the input a recording keeps; the tap follows from it.
    button.App().Input().DerivedTap(PressPoint(button), PointerKind::Mouse);
}

void FocusRing::Update() {
    // A button that went away, or that a panel now covers, loses the focus.
    Button* focused = _focused.Get();
    if (focused == nullptr) {
        GameObject* ring = _ring.Get();
        if (ring != nullptr && !_outlined) ring->SetActive(false);
        return;
    }
    // The whole list is worked out anew each frame while a button has the focus, with a raycast
    // for each candidate.
    const std::vector<Button*> buttons = Reachable(gameObject().GetScene());
    if (std::find(buttons.begin(), buttons.end(), focused) == buttons.end()) Clear();
}

void FocusRing::AttachRing(GameObject& target) {
    Scene& scene = gameObject().GetScene();
    // One ring is built on first use and then moved from target to target; it is built again if
    // _ring has become empty.
    if (!_ring) {
        GameObject& ring = scene.CreateGameObject("FocusRing");
        RectTransform::Of(ring);
        for (int i = 0; i < 4; ++i) {
            GameObject& edge = scene.CreateGameObject("FocusRingEdge");
            edge.transform().SetParent(&ring.transform(), false);
            RectTransform::Of(edge);
            auto& image = edge.AddComponent<UiImage>();
            image.SetColor(kRingColor);
            // The bars may lie over neighbouring buttons, where they would catch touches and make
            // Reachable miss those buttons.
            image.SetRaycastTarget(false);
        }
        _ring = &ring;
    }
    GameObject& ring = *_ring;
    ring.transform().SetParent(&target.transform(), false);
    RectTransform& rect = RectTransform::Of(ring);
    // Full anchors and no size delta give the ring exactly the target's rectangle, and being its
    // child it follows the target.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    // A ring that would leave the screen past an edge the target reaches (a button that fills
    // the screen, or one at its very edge) would not be seen whole: it goes inside instead.
    RectTransform& targetRect = RectTransform::Of(target);
    const auto corners = targetRect.WorldCorners();
    const Vector2 screen(App().ScreenSize());
    const float width = targetRect.LocalRect().size.x;
    // Converts ring units to pixels: 300 pixels over 200 units is 1.5. A target without width
    // would divide by zero, so it counts as 1.
    const float pixelsPerUnit = width > 0.0f ? (corners[2].x - corners[0].x) / width : 1.0f;
    // The half pixel lets a ring that only just fits stay outside despite rounding.
    const float reach = (kRingGap + kRingWidth) * pixelsPerUnit - 0.5f;
    // One edge too close is enough to move all four bars inside.
    const bool inside = corners[0].x < reach || corners[0].y < reach ||
                        corners[2].x > screen.x - reach || corners[2].y > screen.y - reach;
    const float side = inside ? -1.0f : 1.0f;
    // Four bars along the edges, the gap away from them.
    const struct {
        Vector2 anchorMin, anchorMax, outward;
        bool across;  // along the top or bottom edge
    } bars[] = {
        {{0, 1}, {1, 1}, {0, 1}, true},
        {{0, 0}, {1, 0}, {0, -1}, true},
        {{0, 0}, {0, 1}, {-1, 0}, false},
        {{1, 0}, {1, 1}, {1, 0}, false},
    };
    // Added to the target's width for the top and bottom bars, which cover the corners; `between`
    // fits the side bars between them. With a gap of 4 and a width of 6, outside gives 20 and 8,
    // inside gives -8 and -20.
    const float span = side > 0.0f ? 2 * (kRingGap + kRingWidth) : -2 * kRingGap;
    const float between = side > 0.0f ? 2 * kRingGap : -2 * (kRingGap + kRingWidth);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& bar = bars[i];
        // Relies on the ring having its four edges as its first children; they look alike, so any
        // of them can serve as any bar.
        Transform* edgeTransform = ring.transform().GetChild(static_cast<int>(i));
        RectTransform& edge = RectTransform::Of(edgeTransform->gameObject());
        edge.SetAnchors(bar.anchorMin, bar.anchorMax);
        // The pivot sits on the bar's side facing the target's edge, so the bar grows away from
        // it. The top bar gets (0.5, 0) outside and (0.5, 1) inside.
        edge.SetPivot(Vector2(0.5f) - bar.outward * side * 0.5f);
        edge.SetSizeDelta(bar.across ? Vector2{span, kRingWidth} : Vector2{kRingWidth, between});
        edge.SetAnchoredPosition(bar.outward * side * kRingGap);
    }
    // Focus or Update may have hidden the ring since it was last attached.
    ring.SetActive(true);
}

}  // namespace engine
