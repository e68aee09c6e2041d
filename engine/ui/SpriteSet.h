#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

// The sprites a text may show inline with <sprite name="...">, by name.
class SpriteSet {
public:
    // Replaces a sprite of the same name.
    void Add(std::shared_ptr<const Sprite> sprite);
    // The sprite of that name, or nullptr.
    [[nodiscard]] const Sprite* Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _sprites;
};

}  // namespace engine
