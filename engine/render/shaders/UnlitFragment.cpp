#include "engine/render/shaders/LightingChunk.h"
#include "engine/render/shaders/ShaderSources.h"

namespace engine::shaders {

std::string_view UnlitFragment() {
    static const std::string source =
        std::string(kFragmentHeader) + std::string(kMainTextureChunk) + R"(
void main() {
    o_color = v_color * MainTexture(v_uv);
}
)";
    return source;
}

}  // namespace engine::shaders
