#pragma once

#include <filesystem>

namespace engine {
class Application;
}

namespace showcase {

// A room corner with a few shaped pieces of furniture, a patch of grid faces
// in their states, a particle fountain and a UI panel with rich text and a
// slider: one of everything the game draws.
void BuildShowcaseScene(engine::Application& app, const std::filesystem::path& fontDir);

}  // namespace showcase
