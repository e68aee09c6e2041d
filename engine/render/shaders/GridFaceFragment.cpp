#include "engine/render/shaders/LightingChunk.h"
#include "engine/render/shaders/ShaderSources.h"

namespace engine::shaders {

// A grid cell must read at a glance, also for players who cannot tell red
// from green, so every state has its own shape, not only its own colour:
//   can place     calm fill (_Color) inside a solid outline;
//   cannot place  warm colour (_BlockedColor) in diagonal hatching, solid outline;
//   hovered       brighter fill and a thicker, lighter outline;
//   not empty     a darker fill with a grid of dots;
//   _Enabled      fades the whole face in and out (0 invisible, 1 fully shown).
std::string_view GridFaceFragment() {
    static const std::string source = std::string(kFragmentHeader) + R"(
uniform vec4 _BlockedColor;

void main() {
    float enabled = clamp(v_params.x, 0.0, 1.0);
    float hovered = step(0.5, v_params.y);
    float canPlace = step(0.5, v_params.z);
    float notEmpty = step(0.5, v_params.w);
    vec2 uv = v_uv;

    float border = min(min(uv.x, 1.0 - uv.x), min(uv.y, 1.0 - uv.y));
    float borderAa = max(fwidth(border), 1e-4);
    float width = mix(0.05, 0.11, hovered);
    float outline = 1.0 - smoothstep(width - borderAa, width + borderAa, border);

    vec3 tint = mix(_BlockedColor.rgb, v_color.rgb, canPlace);
    float fillAlpha = mix(0.22, 0.40, hovered);

    float diagonal = (uv.x + uv.y) * 3.0;
    float diagonalAa = max(fwidth(diagonal), 1e-4);
    float hatch = 1.0 - smoothstep(0.22 - diagonalAa, 0.22 + diagonalAa, abs(fract(diagonal) - 0.5));
    fillAlpha = mix(mix(0.06, 0.62, hatch), fillAlpha, canPlace);

    vec2 cell = fract(uv * 4.0) - 0.5;
    float dotAa = max(fwidth(uv.x * 4.0), 1e-4);
    float dots = (1.0 - smoothstep(0.17 - dotAa, 0.17 + dotAa, length(cell))) * notEmpty;
    vec3 fill = mix(tint, vec3(1.0), 0.2 * hovered) * mix(1.0, 0.7, notEmpty) * (1.0 - 0.6 * dots);
    fillAlpha = mix(fillAlpha, 0.8, dots);

    vec3 edge = mix(tint, vec3(1.0), 0.25 + 0.35 * hovered);
    vec3 color = mix(fill, edge, outline);
    float alpha = max(fillAlpha, 0.9 * outline) * enabled * v_color.a;
    o_color = vec4(color, alpha);
}
)";
    return source;
}

}  // namespace engine::shaders
