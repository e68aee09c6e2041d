/*
 * Asks CanvasGroup::AllowsInteraction about the same button in a table of small scenes, each built
 * afresh by Panels and then changed by the case's own function. A live, non-interactable group on
 * the button or on an ancestor refuses it. A sibling's group does not, nor does one that is
 * disabled, destroyed or no longer above the button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::CanvasGroup;
using engine::GameObject;

// A panel holding a row holding a button, and a sibling panel beside it.
struct Panels {
    // Members are initialised in declaration order, so app must stay first: the references below
    // come from its scene.
    engine::Application app;
    GameObject& panel = app.GetScene().CreateGameObject("panel");
    GameObject& row = app.GetScene().CreateGameObject("row", &panel.transform());
    GameObject& button = app.GetScene().CreateGameObject("button", &row.transform());
    GameObject& sibling = app.GetScene().CreateGameObject("sibling");

    // Returns the closed group so that a case can go on to reopen, disable or destroy it.
    CanvasGroup& Closed(GameObject& on) {
        CanvasGroup& group = on.AddComponent<CanvasGroup>();
        group.SetInteractable(false);
        return group;
    }
};

struct InteractionCase {
    std::string name;
    std::function<void(Panels&)> arrange;
    bool allowed;
};

TEST(CanvasGroup, InteractionIsRefusedOnlyBelowALiveGroupThatIsNotInteractable) {
    const InteractionCase cases[] = {
        {"NoGroup", [](Panels&) {}, true},
        {"OnTheObject", [](Panels& p) { p.Closed(p.button); }, false},
        {"OnAnAncestor", [](Panels& p) { p.Closed(p.panel); }, false},
        {"OnASibling", [](Panels& p) { p.Closed(p.sibling); }, true},
        {"InteractableGroup", [](Panels& p) { p.row.AddComponent<CanvasGroup>(); }, true},
        {"OpenedAgain", [](Panels& p) { p.Closed(p.row).SetInteractable(true); }, true},
        {"GroupDisabled", [](Panels& p) { p.Closed(p.row).SetEnabled(false); }, true},
        {"GroupDisabledAndEnabledAgain",
         [](Panels& p) {
             CanvasGroup& group = p.Closed(p.row);
             group.SetEnabled(false);
             group.SetEnabled(true);
         },
         false},
        {"GroupDestroyed",
         [](Panels& p) {
             // The zero-length step runs a frame after Destroy without advancing time.
             p.app.GetScene().Destroy(p.Closed(p.row));
             p.app.Step(0.0f);
         },
         true},
        {"ButtonMovedOutFromUnderIt",
         [](Panels& p) {
             p.Closed(p.panel);
             // The group was closed while the button was still below it, so the answer must follow
             // the parents at the time of asking.
             p.button.transform().SetParent(&p.sibling.transform());
         },
         true},
        {"ButtonMovedUnderIt",
         [](Panels& p) {
             p.Closed(p.sibling);
             p.button.transform().SetParent(&p.sibling.transform());
         },
         false},
    };
    for (const InteractionCase& c : cases) {
        Panels panels;
        c.arrange(panels);
        EXPECT_EQ(CanvasGroup::AllowsInteraction(panels.button), c.allowed) << c.name;
    }
}

}  // namespace
