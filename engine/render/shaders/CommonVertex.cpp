/*
 * Supplies the instanced vertex stage that moves positions and normals into world space,
 * multiplies vertex colour by instance colour and passes on the depth that fog is measured by.
 */
#include "engine/render/shaders/ShaderSources.h"

namespace engine::shaders {

std::string_view CommonVertex() {
    // The version directive must open the string, so no newline may precede it. With a model
    // scaled by 2 along x, normal (1, 1, 0) becomes (0.5, 1, 0); its length changes, and
    // ApplyLight normalises it again.
    return R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
// Per instance: the object's world matrix, its colour and four shader parameters.
layout(location = 4) in mat4 a_model;
layout(location = 8) in vec4 a_instanceColor;
layout(location = 9) in vec4 a_instanceParams;

uniform mat4 u_viewProjection;
uniform mat4 u_view;

out vec3 v_worldPosition;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
flat out vec4 v_params;  // per instance, so nothing to interpolate
out float v_viewDepth;

void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    // Models may be scaled unevenly, so normals need the inverse transpose.
    v_normal = transpose(inverse(mat3(a_model))) * a_normal;
    v_color = a_color * a_instanceColor;
    v_uv = a_uv;
    v_params = a_instanceParams;
    v_viewDepth = -(u_view * world).z;
    gl_Position = u_viewProjection * world;
}
)";
}

}  // namespace engine::shaders
