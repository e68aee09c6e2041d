#pragma once

#include <string>

namespace engine {

// Content assets that the renderer will own refer to each other by id for now;
// an empty id means "none".
using SpriteId = std::string;
using TemplateId = std::string;
using MaterialId = std::string;

}  // namespace engine
