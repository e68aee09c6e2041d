#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "game/Looks/MaterialData.h"
#include "game/Looks/SurfacePattern.h"

namespace game {

// The engine materials of the authored ones, made on first use and shared from then on, as a
// content asset is: a renderer that changes a value takes its own copy first (Renderer::Materials).
// Each material is named after its id.
class MaterialLibrary {
public:
    using Table = std::map<std::string, std::shared_ptr<const MaterialData>, std::less<>>;

    explicit MaterialLibrary(Table materials) : _materials(std::move(materials)) {}

    // The shared material of that id; null (with a logged error) when content has none.
    [[nodiscard]] std::shared_ptr<engine::Material> Get(std::string_view id);

private:
    [[nodiscard]] std::shared_ptr<engine::Material> Make(const std::string& id,
                                                         const MaterialData& data);
    [[nodiscard]] const std::shared_ptr<const engine::Image>& Texture(SurfacePattern pattern);

    Table _materials;
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> _made;
    std::map<SurfacePattern, std::shared_ptr<const engine::Image>> _textures;
};

}  // namespace game
