#pragma once

#include <string>
#include <string_view>

// GLSL ES 3.00 of the built-in shaders. All vertex stages read the same
// attribute locations (VertexLayout), so meshes (instanced) and quad streams
// (sprites, particles, canvases) feed any of them.
namespace engine::shaders {

[[nodiscard]] std::string_view CommonVertex();
[[nodiscard]] std::string_view LitFragment();
[[nodiscard]] std::string_view GridFaceVertex();
[[nodiscard]] std::string_view GridFaceFragment();
[[nodiscard]] std::string_view RoomSurfaceFragment();
[[nodiscard]] std::string_view UnlitFragment();

}  // namespace engine::shaders
