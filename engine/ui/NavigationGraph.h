#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class View;

// A named set of screens ("MainGraph"). Each node names the views it shows;
// entering a node shows those and hides every other view of the graph's nodes.
// Views that no node names are left alone.
class NavigationGraph final : public Component {
public:
    [[nodiscard]] const std::string& GraphName() const noexcept { return _graphName; }
    void SetGraphName(std::string name) { _graphName = std::move(name); }

    // Adds a node, or replaces the views of the node of that name.
    void AddNode(std::string name, const std::vector<View*>& views);
    // Shows the node's views and hides the graph's others. An unknown node is
    // a logged error and changes nothing.
    void EnterNode(std::string_view name, bool animated = true);
    // The last node entered; empty before the first.
    [[nodiscard]] const std::string& CurrentNode() const noexcept { return _currentNode; }

    // The first active graph of that name, or nullptr.
    [[nodiscard]] static NavigationGraph* Find(const Scene& scene, std::string_view graphName);

private:
    struct Node {
        std::string name;
        std::vector<Ref<View>> views;
    };

    std::string _graphName;
    std::vector<Node> _nodes;
    std::string _currentNode;
};

}  // namespace engine
