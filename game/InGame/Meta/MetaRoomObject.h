#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// One decoration of a meta room and the lowest room level that shows it.
class MetaRoomObject {
public:
    MetaRoomObject(engine::GameObject* item, int minLevel) : _item(item), _minLevel(minLevel) {}

    [[nodiscard]] engine::GameObject* Item() const noexcept { return _item.Get(); }
    [[nodiscard]] int MinLevel() const noexcept { return _minLevel; }

private:
    engine::Ref<engine::GameObject> _item;
    int _minLevel;
};

}  // namespace game
