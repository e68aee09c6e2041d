/*
 * Joins the shared chunks with a main function that tints the texture, lights it, then fogs it,
 * leaving alpha untouched.
 */
#include "engine/render/shaders/LightingChunk.h"
#include "engine/render/shaders/ShaderSources.h"

namespace engine::shaders {

std::string_view LitFragment() {
    // Built on the first call and kept, so the returned view stays valid.
    static const std::string source = std::string(kFragmentHeader) + std::string(kLightingChunk) +
                                      std::string(kMainTextureChunk) +
                                      R"(
void main() {
    vec4 albedo = v_color * MainTexture(v_uv);
    o_color = vec4(ApplyFog(ApplyLight(albedo.rgb, v_normal), v_viewDepth), albedo.a);
}
)";
    return source;
}

}  // namespace engine::shaders
