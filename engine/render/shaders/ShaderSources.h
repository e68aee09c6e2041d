#pragma once

#include <string>
#include <string_view>

// GLSL ES 3.00 of the built-in shaders. Every program shares one vertex stage,
// so meshes (instanced) and quad streams (sprites, particles, canvases) feed
// the same attribute locations.
namespace engine::shaders {

[[nodiscard]] std::string_view CommonVertex();
[[nodiscard]] std::string_view LitFragment();
[[nodiscard]] std::string_view GridFaceFragment();
[[nodiscard]] std::string_view RoomSurfaceFragment();
[[nodiscard]] std::string_view UnlitFragment();

}  // namespace engine::shaders
