#pragma once

#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

// An application with the event system created first and one screen canvas
// on a phone-sized screen at the reference resolution's aspect (scale 0.5).
struct UiScene {
    engine::Application app;
    engine::Scene& scene{app.GetScene()};
    engine::EventSystem& events{
        scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>()};
    engine::Canvas& canvas{MakeCanvas("Canvas", 0)};

    UiScene() { app.SetScreenSize({540, 960}); }

    engine::Canvas& MakeCanvas(std::string name, int sortOrder) {
        auto& made = scene.CreateGameObject(std::move(name)).AddComponent<engine::Canvas>();
        made.SetSortOrder(sortOrder);
        return made;
    }

    // A child rectangle placed by anchors, pivot, size and anchored position.
    engine::RectTransform& Element(std::string name, engine::GameObject& parent,
                                   engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                   engine::Vector2 pivot, engine::Vector2 size,
                                   engine::Vector2 position = engine::Vector2{0.0f}) {
        engine::GameObject& object = scene.CreateGameObject(std::move(name), &parent.transform());
        engine::RectTransform& rect = engine::RectTransform::Of(object);
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    // A fixed-size rectangle centred on a point of the parent, given in canvas units from its
    // lower-left.
    engine::RectTransform& Box(std::string name, engine::GameObject& parent, engine::Vector2 center,
                               engine::Vector2 size) {
        return Element(std::move(name), parent, engine::Vector2{0.0f}, engine::Vector2{0.0f},
                       engine::Vector2{0.5f}, size, center);
    }

    // One frame with a pointer pressed at `at` (screen pixels), then one released at `upAt`.
    void Press(engine::Vector2 at) {
        app.Input().PointerDown(at);
        app.Step(1.0f / 60.0f);
    }
    void MoveTo(engine::Vector2 at) {
        app.Input().PointerMove(at);
        app.Step(1.0f / 60.0f);
    }
    void Release(engine::Vector2 at) {
        app.Input().PointerUp(at);
        app.Step(1.0f / 60.0f);
    }
    void Tap(engine::Vector2 at) {
        Press(at);
        Release(at);
    }
};

}  // namespace ui_test
