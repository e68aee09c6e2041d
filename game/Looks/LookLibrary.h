#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/Content/ContentDatabase.h"
#include "game/Looks/Look.h"
#include "game/Looks/MaterialLibrary.h"

namespace game {

// Turns the looks of the content into scene objects: the ids in ItemsSet::ItemPrefab and
// RoomData::RoomPrefab name them. Meshes are made once per look and cell size and shared by
// every object that shows them; a mesh nothing shows any more is freed (with its GPU copy), so a
// long session holds the furniture of the rooms on screen, not of every room it has shown. Keep
// the library alive as long as any template made by it.
class LookLibrary {
public:
    explicit LookLibrary(const ContentDatabase& content);

    // The look of that id; null (with a logged error) when content has none.
    [[nodiscard]] const Look* FindLook(std::string_view id) const;
    // The furniture shapes of a look as one mesh in world units for a room of `cellSize`.
    [[nodiscard]] std::shared_ptr<const engine::Mesh> FurnitureMesh(std::string_view id,
                                                                    float cellSize);

    // An item's visual: a root named after the look, with a child "Look" that draws it. The
    // renderer sits on the child so that the root's own layer (and a picking collider on it)
    // stays apart from the layers the item's renderers are moved between. An unknown id gives
    // the bare root. Build it inside an Instantiate to have the callers' components awake last.
    engine::GameObject& BuildItem(engine::Scene& scene, std::string_view id, float cellSize,
                                  engine::Transform* parent = nullptr);
    // BuildItem as a template, for Scene::Instantiate.
    [[nodiscard]] engine::Template ItemTemplate(std::string id, float cellSize);

    [[nodiscard]] const std::shared_ptr<MaterialLibrary>& Materials() const noexcept {
        return _materials;
    }
    // The one material of all furniture: lit, coloured by its shapes.
    [[nodiscard]] const std::shared_ptr<engine::Material>& FurnitureMaterial() const noexcept {
        return _furnitureMaterial;
    }

private:
    ContentDatabase::Table<Look> _looks;
    std::shared_ptr<MaterialLibrary> _materials;
    std::shared_ptr<engine::Material> _furnitureMaterial;
    std::map<std::pair<std::string, float>, std::weak_ptr<const engine::Mesh>, std::less<>> _meshes;
};

}  // namespace game
