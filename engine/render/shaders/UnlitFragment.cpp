#include "engine/render/shaders/LightingChunk.h"
#include "engine/render/shaders/ShaderSources.h"

namespace engine::shaders {

// Always sampled, the white stand-in when nothing is set: interface quads
// and particles cover little of the view, and one program for both kinds
// spares a software rasteriser generating code for a second one when the
// first frame is drawn.
std::string_view UnlitFragment() {
    static const std::string source = std::string(kFragmentHeader) + R"(
uniform sampler2D _MainTex;

void main() {
    o_color = v_color * texture(_MainTex, v_uv);
}
)";
    return source;
}

}  // namespace engine::shaders
