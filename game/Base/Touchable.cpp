/*
 * Forwards waking to the text base class and adds nothing.
 */
#include "game/Base/Touchable.h"

namespace game {

void Touchable::Awake() {
    engine::Text::Awake();
}

}  // namespace game
