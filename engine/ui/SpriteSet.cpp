/*
 * Holds shared ownership of sprites under their own names, skipping null ones, and hands out plain
 * pointers on lookup.
 */
#include "engine/ui/SpriteSet.h"

namespace engine {

void SpriteSet::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    const std::string name = sprite->name;
    _sprites[name] = std::move(sprite);
}

const Sprite* SpriteSet::Find(std::string_view name) const {
    const auto found = _sprites.find(name);
    return found != _sprites.end() ? found->second.get() : nullptr;
}

}  // namespace engine
