#include "engine/render/shaders/LightingChunk.h"
#include "engine/render/shaders/ShaderSources.h"

namespace engine::shaders {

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
