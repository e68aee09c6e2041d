#include "engine/render/shaders/ShaderSources.h"

namespace engine::shaders {

// A grid cell must read at a glance, also for players who cannot tell red
// from green, so every state has its own shape, not only its own colour:
//   can place     calm fill (_Color) inside a solid outline;
//   cannot place  warm colour (_BlockedColor) in diagonal hatching, solid outline;
//   hovered       brighter fill and a thicker, lighter outline;
//   not empty     a darker fill with a grid of dots;
//   _Enabled      fades the whole face in and out (0 invisible, 1 fully shown).
// The colours per state come from the vertex stage.
std::string_view GridFaceFragment() {
    return R"(#version 300 es
precision highp float;
in vec2 v_uv;
flat in vec4 v_fill;
flat in vec4 v_outline;
flat in vec3 v_pattern;
out vec4 o_color;

void main() {
    vec2 uv = v_uv;

    float border = min(min(uv.x, 1.0 - uv.x), min(uv.y, 1.0 - uv.y));
    float borderAa = max(fwidth(border), 1e-4);
    float width = v_outline.a;
    float outline = 1.0 - smoothstep(width - borderAa, width + borderAa, border);

    float diagonal = (uv.x + uv.y) * 3.0;
    float diagonalAa = max(fwidth(diagonal), 1e-4);
    float hatch = 1.0 - smoothstep(0.22 - diagonalAa, 0.22 + diagonalAa, abs(fract(diagonal) - 0.5));
    float fillAlpha = mix(v_fill.a, mix(0.06, 0.62, hatch), v_pattern.x);

    vec2 cell = fract(uv * 4.0) - 0.5;
    float dotAa = max(fwidth(uv.x * 4.0), 1e-4);
    float dots = (1.0 - smoothstep(0.17 - dotAa, 0.17 + dotAa, length(cell))) * v_pattern.y;
    vec3 fill = v_fill.rgb * (1.0 - 0.6 * dots);
    fillAlpha = mix(fillAlpha, 0.8, dots);

    vec3 color = mix(fill, v_outline.rgb, outline);
    float alpha = max(fillAlpha, 0.9 * outline) * v_pattern.z;
    o_color = vec4(color, alpha);
}
)";
}

}  // namespace engine::shaders
