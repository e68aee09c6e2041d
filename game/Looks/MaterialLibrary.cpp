/*
 * Makes materials on demand from authored data and caches them by id, with the pattern pictures
 * cached separately so that materials using the same pattern share one image.
 */
#include "game/Looks/MaterialLibrary.h"

#include "engine/base/Log.h"
#include "game/Looks/PatternTexture.h"

namespace game {

std::shared_ptr<engine::Material> MaterialLibrary::Get(std::string_view id) {
    if (const auto made = _made.find(id); made != _made.end()) return made->second;
    const auto data = _materials.find(id);
    if (data == _materials.end()) {
        engine::Log::Error("No material \"" + std::string(id) + "\" in the content");
        return nullptr;
    }
    std::shared_ptr<engine::Material> material = Make(data->first, *data->second);
    // A null from Make is not stored, so the next request tries the shader again.
    if (material) _made.emplace(data->first, material);
    return material;
}

std::shared_ptr<engine::Material> MaterialLibrary::Make(const std::string& id,
                                                        const MaterialData& data) {
    const engine::Shader* shader = engine::Shader::Find(data.ShaderName);
    if (shader == nullptr) return nullptr;
    auto material = std::make_shared<engine::Material>(*shader, id);
    material->SetColor(data.Color);
    // Having "_BaseColor" marks a shader that takes the paint values; for others, the authored
    // pattern and base colour are ignored.
    if (material->HasProperty(engine::Shader::PropertyToID("_BaseColor"))) {
        material->SetColor("_BaseColor", data.BaseColor);
        material->SetFloat("_PatternScale", data.PatternScale);
        if (const auto& texture = Texture(data.Pattern)) {
            material->SetTexture(engine::Shader::PropertyToID("_MainTex"), texture);
        }
    }
    return material;
}

const std::shared_ptr<const engine::Image>& MaterialLibrary::Texture(SurfacePattern pattern) {
    // Whether the entry is new decides, not whether it is null: the null picture of None is cached
    // too, and Make runs once per pattern.
    auto [entry, added] = _textures.try_emplace(pattern);
    if (added) entry->second = PatternTexture::Make(pattern);
    return entry->second;
}

}  // namespace game
