/*
 * Hands out NOOK_VERSION as a view, without copying the text.
 */
#include "game/Version.h"

namespace game {

std::string_view GameVersion() {
    return NOOK_VERSION;
}

}  // namespace game
