#include "engine/render/shaders/ShaderSources.h"

namespace engine::shaders {

// Everything of a grid face's look that does not vary across the face is
// worked out here, once per vertex, and handed on flat: the fragment stage
// covers a thousand translucent faces and only draws the patterns.
std::string_view GridFaceVertex() {
    return R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in mat4 a_model;
layout(location = 8) in vec4 a_instanceColor;
layout(location = 9) in vec4 a_instanceParams;  // _Enabled, _Hovered, _CanPlace, _NotEmpty

uniform mat4 u_viewProjection;
uniform vec4 _BlockedColor;

out vec2 v_uv;
flat out vec4 v_fill;     // colour and alpha of the fill where the item fits
flat out vec4 v_outline;  // colour and width of the outline
flat out vec3 v_pattern;  // hatched (cannot place), dotted (not empty), alpha scale

void main() {
    // Faces are quads of one colour, so the colour of any vertex is the face's.
    vec4 color = a_color * a_instanceColor;
    float enabled = clamp(a_instanceParams.x, 0.0, 1.0);
    float hovered = step(0.5, a_instanceParams.y);
    float canPlace = step(0.5, a_instanceParams.z);
    float notEmpty = step(0.5, a_instanceParams.w);

    vec3 tint = mix(_BlockedColor.rgb, color.rgb, canPlace);
    v_fill = vec4(mix(tint, vec3(1.0), 0.2 * hovered) * mix(1.0, 0.7, notEmpty),
                  mix(0.22, 0.40, hovered));
    v_outline = vec4(mix(tint, vec3(1.0), 0.25 + 0.35 * hovered), mix(0.05, 0.11, hovered));
    v_pattern = vec3(1.0 - canPlace, notEmpty, enabled * color.a);
    v_uv = a_uv;
    gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0));
}
)";
}

}  // namespace engine::shaders
