#include "engine/render/shaders/LightingChunk.h"
#include "engine/render/shaders/ShaderSources.h"

namespace engine::shaders {

// NOTE: untextured interface panels can cover the whole screen (a dimmer,
// the ad's backdrop); a software rasteriser filtering the white stand-in for
// them spent more on one such panel than on the rest of the frame.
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
