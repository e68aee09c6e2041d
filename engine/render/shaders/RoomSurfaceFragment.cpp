/*
 * Builds the fragment stage that blends a base colour into textured paint by the progress in
 * v_params.x, then lights and fogs the result as an opaque surface. With DISSOLVE the blend
 * follows two octaves of world-space noise; without it the surface switches at 0.5.
 */
#include "engine/render/shaders/LightingChunk.h"
#include "engine/render/shaders/ShaderSources.h"

namespace engine::shaders {

// Paint spreads over the unpainted base in blotches of value noise taken from
// the world position, so neighbouring walls and the floor reveal as one coat.
std::string_view RoomSurfaceFragment() {
    // The header comes first because it holds the version directive. The noise weights 0.65 and
    // 0.35 sum to 1, which keeps noise within 0..1, and the threshold relies on that: progress 0
    // gives -0.08, at or below every lower edge, and progress 1 gives 1.08, at or above every
    // upper edge. Changing the weights or soft on one side only would leave specks at the ends.
    // The wet rim peaks at painted 0.5, where albedo is scaled by 1.15.
    static const std::string source = std::string(kFragmentHeader) + std::string(kLightingChunk) +
                                      std::string(kMainTextureChunk) +
                                      R"(
uniform vec4 _BaseColor;
uniform float _PatternScale;

float Hash(vec3 p) {
    p = fract(p * vec3(0.1031, 0.1030, 0.0973));
    p += dot(p, p.yxz + 33.33);
    return fract((p.x + p.y) * p.z);
}

float ValueNoise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

// Planar coordinates across the surface's main axis keep a pattern at one
// scale on every wall, whatever uvs the room's mesh has.
vec2 PatternUv(vec3 p, vec3 n) {
    vec3 a = abs(n);
    vec2 uv = a.y > max(a.x, a.z) ? p.xz : (a.x > a.z ? vec2(p.z, -p.y) : vec2(p.x, -p.y));
    return uv * _PatternScale;
}

void main() {
#ifdef DISSOLVE
    const float soft = 0.08;
    float noise = 0.65 * ValueNoise(v_worldPosition * 2.5) + 0.35 * ValueNoise(v_worldPosition * 7.0);
    // The threshold sweeps past every noise value: no paint at 0, all of it at 1.
    float threshold = v_params.x * (1.0 + 2.0 * soft) - soft;
    float painted = smoothstep(noise - soft, noise + soft, threshold);
#else
    // Not painting: bare or done, and the noise would only be paid for.
    float painted = step(0.5, v_params.x);
#endif
    vec3 paint = (v_color * MainTexture(PatternUv(v_worldPosition, v_normal))).rgb;
    vec3 albedo = mix(_BaseColor.rgb, paint, painted);
    albedo *= 1.0 + 0.6 * painted * (1.0 - painted);  // a lighter rim where the paint is wet
    o_color = vec4(ApplyFog(ApplyLight(albedo, v_normal), v_viewDepth), 1.0);
}
)";
    return source;
}

}  // namespace engine::shaders
