/*
 * Nodes sit in a list searched by name and hold their views through Refs, so EnterNode skips a
 * view whose Ref has become empty. AddNode only records; views change when a node is entered.
 */
#include "engine/ui/NavigationGraph.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/View.h"

namespace engine {

void NavigationGraph::AddNode(std::string name, const std::vector<View*>& views) {
    std::vector<Ref<View>> refs(views.begin(), views.end());
    for (Node& node : _nodes) {
        if (node.name == name) {
            node.views = std::move(refs);
            return;
        }
    }
    _nodes.push_back({std::move(name), std::move(refs)});
}

void NavigationGraph::EnterNode(std::string_view name, bool animated) {
    const auto entered = std::find_if(_nodes.begin(), _nodes.end(),
                                      [&](const Node& node) { return node.name == name; });
    if (entered == _nodes.end()) {
        Log::Error("[UI] navigation graph '" + _graphName + "' has no node '" + std::string(name) +
                   "'");
        return;
    }
    // Set before any view changes, so listeners that read CurrentNode already see the new node.
    _currentNode = entered->name;
    // Listeners of instant hides and shows may change the graph; work on copies.
    const std::vector<Ref<View>> toShow = entered->views;
    std::vector<Ref<View>> toHide;
    for (const Node& node : _nodes) {
        for (const Ref<View>& ref : node.views) {
            // With nodes A {x, y} and B {y, z}, entering B hides x, then shows y and z; y is never
            // hidden on the way. A view named by several other nodes is listed, and hidden, more
            // than once.
            const bool stays = std::find(toShow.begin(), toShow.end(), ref) != toShow.end();
            if (!stays) toHide.push_back(ref);
        }
    }
    for (const Ref<View>& ref : toHide) {
        if (View* view = ref.Get()) view->Hide(animated);
    }
    for (const Ref<View>& ref : toShow) {
        if (View* view = ref.Get()) view->Show(animated);
    }
}

NavigationGraph* NavigationGraph::Find(const Scene& scene, std::string_view graphName) {
    for (NavigationGraph* graph : scene.FindObjectsOfType<NavigationGraph>()) {
        if (graph->GraphName() == graphName) return graph;
    }
    return nullptr;
}

}  // namespace engine
