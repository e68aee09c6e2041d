/*
 * Moves a NavigationGraph between nodes and checks the state of four views after each move.
 * Entering a node shows its views and hides those that only the graph's other nodes use, while a
 * view in no node is left alone. Passing false as the second argument brings the views to their
 * final state at once; otherwise they go through Showing or Hiding while the app steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/base/Log.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/View.h"

namespace {

using engine::NavigationGraph;
using engine::View;
using State = engine::View::State;

struct Screens : ui_test::UiScene {
    View& town{MakeView("Town")};
    View& menu{MakeView("Menu")};
    View& hud{MakeView("Hud")};
    View& loose{MakeView("Settings")};  // in no node
    NavigationGraph& graph{scene.CreateGameObject("Graphs").AddComponent<NavigationGraph>()};

    Screens() {
        graph.SetGraphName("MainGraph");
        graph.AddNode("TownPhase", {&town});
        // Hud is in two nodes on purpose, so that a move between them can show that a shared view
        // is kept.
        graph.AddNode("MainMenu", {&menu, &hud});
        graph.AddNode("GameInProgress", {&hud});
    }
    View& MakeView(const std::string& name) {
        return Box(name, canvas.gameObject(), {540, 960}, {1080, 1920})
            .gameObject()
            .AddComponent<View>();
    }
    // The expected vectors in the tests follow this order: town, menu, hud, loose.
    [[nodiscard]] std::vector<State> States() const {
        return {town.GetState(), menu.GetState(), hud.GetState(), loose.GetState()};
    }
};

TEST(NavigationGraph, EnteringANodeShowsItsViewsAndHidesTheGraphsOthers) {
    Screens ui;
    ui.graph.EnterNode("MainMenu", false);
    EXPECT_EQ(ui.graph.CurrentNode(), "MainMenu");
    EXPECT_EQ(ui.States(),
              (std::vector{State::Hidden, State::Visible, State::Visible, State::Visible}));

    int hudShown = 0;
    // Added once Hud is already visible, so any count above zero would mean that the move showed
    // it a second time.
    ui.hud.AddShownListener([&] { ++hudShown; });
    ui.graph.EnterNode("GameInProgress");
    EXPECT_EQ(ui.States(),
              (std::vector{State::Hidden, State::Hiding, State::Visible, State::Visible}))
        << "a view of both nodes stays up, untouched";
    // A step of one second is long enough for Menu to finish hiding.
    ui.app.Step(1.0f);
    EXPECT_EQ(ui.States(),
              (std::vector{State::Hidden, State::Hidden, State::Visible, State::Visible}));
    EXPECT_EQ(hudShown, 0);

    // Only Hud has to leave now. Menu is already hidden and must stay Hidden, not start Hiding
    // again.
    ui.graph.EnterNode("TownPhase");
    EXPECT_EQ(ui.States(),
              (std::vector{State::Showing, State::Hidden, State::Hiding, State::Visible}));
}

TEST(NavigationGraph, UnknownNodeIsALoggedErrorAndChangesNothing) {
    Screens ui;
    // Enters a real node first, so that the failed move has a current node and visible views it
    // could wrongly change.
    ui.graph.EnterNode("TownPhase", false);
    engine::LogCapture log;
    ui.graph.EnterNode("WinLevel");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'MainGraph' has no node 'WinLevel'"));
    EXPECT_EQ(ui.graph.CurrentNode(), "TownPhase");
    EXPECT_EQ(ui.States(),
              (std::vector{State::Visible, State::Hidden, State::Hidden, State::Visible}));
}

TEST(NavigationGraph, FoundByName) {
    Screens ui;
    EXPECT_EQ(NavigationGraph::Find(ui.scene, "MainGraph"), &ui.graph);
    EXPECT_EQ(NavigationGraph::Find(ui.scene, "MetaGraph"), nullptr);
    ui.graph.gameObject().SetActive(false);
    EXPECT_EQ(NavigationGraph::Find(ui.scene, "MainGraph"), nullptr) << "only active graphs";
}

}  // namespace
