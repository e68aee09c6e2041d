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
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

// Buttons whose middles are closer than this in height are one row.
constexpr float kRowTolerance = 8.0f;

bool Below(const Transform& child, const Transform& ancestor) {
    for (const Transform* t = &child; t != nullptr; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

Graphic* TopmostGraphic(Scene& scene, Vector2 position) {
    for (Canvas* canvas : Canvas::InRaycastOrder(scene)) {
        if (Graphic* hit = canvas->Raycast(position)) return hit;
    }
    return nullptr;
}

}  // namespace

Vector2 FocusRing::PressPoint(const Button& button) {
    const auto* rect = button.gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return Vector2(button.transform().Position());
    const auto corners = rect->WorldCorners();
    return Vector2((corners[0] + corners[2]) / 2.0f);
}

std::vector<Button*> FocusRing::Reachable(Scene& scene) {
    std::vector<std::pair<Vector2, Button*>> found;
    for (Button* button : scene.FindObjectsOfType<Button>()) {
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        const Vector2 middle = PressPoint(*button);
        const Graphic* hit = TopmostGraphic(scene, middle);
        if (hit == nullptr || !Below(hit->transform(), button->transform())) continue;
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

void FocusRing::Focus(Button* button) {
    _focused = button;
    if (button != nullptr) {
        AttachRing(*button);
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
        index = step > 0 ? 0 : count - 1;
    } else {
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
    TouchDetector& input = button.App().Input();
    const Vector2 at = PressPoint(button);
    input.PointerDown(at, PointerKind::Mouse);
    input.PointerUp(at);
}

void FocusRing::Update() {
    // A button that went away, or that a panel now covers, loses the focus.
    Button* focused = _focused.Get();
    if (focused == nullptr) {
        if (GameObject* ring = _ring.Get()) ring->SetActive(false);
        return;
    }
    const std::vector<Button*> buttons = Reachable(gameObject().GetScene());
    if (std::find(buttons.begin(), buttons.end(), focused) == buttons.end()) Clear();
}

void FocusRing::AttachRing(Button& button) {
    if (!_ring) {
        GameObject& ring = gameObject().GetScene().CreateGameObject("FocusRing");
        RectTransform::Of(ring);
        // Four bars along the edges, outside the button by the gap.
        const struct {
            Vector2 anchorMin, anchorMax, pivot, size;
        } bars[] = {
            {{0, 1}, {1, 1}, {0.5f, 0}, {2 * (kRingGap + kRingWidth), kRingWidth}},
            {{0, 0}, {1, 0}, {0.5f, 1}, {2 * (kRingGap + kRingWidth), kRingWidth}},
            {{0, 0}, {0, 1}, {1, 0.5f}, {kRingWidth, 2 * kRingGap}},
            {{1, 0}, {1, 1}, {0, 0.5f}, {kRingWidth, 2 * kRingGap}},
        };
        for (const auto& bar : bars) {
            GameObject& edge = gameObject().GetScene().CreateGameObject("FocusRingEdge");
            edge.transform().SetParent(&ring.transform(), false);
            RectTransform& rect = RectTransform::Of(edge);
            rect.SetAnchors(bar.anchorMin, bar.anchorMax);
            rect.SetPivot(bar.pivot);
            rect.SetSizeDelta(bar.size);
            const Vector2 outward = (bar.pivot - Vector2(0.5f)) * -2.0f;
            rect.SetAnchoredPosition(outward * kRingGap);
            auto& image = edge.AddComponent<UiImage>();
            image.SetColor(kRingColor);
            image.SetRaycastTarget(false);
        }
        _ring = &ring;
    }
    GameObject& ring = *_ring;
    ring.transform().SetParent(&button.transform(), false);
    RectTransform& rect = RectTransform::Of(ring);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    ring.SetActive(true);
}

}  // namespace engine
