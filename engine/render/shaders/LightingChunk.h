#pragma once

#include <string_view>

namespace engine::shaders {

// The fragment stage's inputs from CommonVertex, shared by the shaders built on it.
inline constexpr std::string_view kFragmentHeader = R"(#version 300 es
precision highp float;
in vec3 v_worldPosition;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
flat in vec4 v_params;
in float v_viewDepth;
out vec4 o_color;
)";

// One directional light, ambient light and linear fog, as RenderSettings describes them.
inline constexpr std::string_view kLightingChunk = R"(
uniform vec3 u_lightDirection;  // the way the light travels
uniform vec3 u_lightColor;      // colour x intensity; black without a light
uniform vec3 u_ambient;
uniform vec2 u_fog;             // start, end; on or off is the FOG keyword
uniform vec3 u_fogColor;

vec3 ApplyLight(vec3 albedo, vec3 normal) {
    float diffuse = max(dot(normalize(normal), -u_lightDirection), 0.0);
    return albedo * (u_ambient + u_lightColor * diffuse);
}

vec3 ApplyFog(vec3 color, float depth) {
#ifdef FOG
    float visible = clamp((u_fog.y - depth) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
    return mix(u_fogColor, color, visible);
#else
    return color;
#endif
}
)";

// _MainTex, or the white an unset texture reads as without MAIN_TEXTURE.
inline constexpr std::string_view kMainTextureChunk = R"(
uniform sampler2D _MainTex;

vec4 MainTexture(vec2 uv) {
#ifdef MAIN_TEXTURE
    return texture(_MainTex, uv);
#else
    return vec4(1.0);
#endif
}
)";

}  // namespace engine::shaders
