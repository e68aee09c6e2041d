#pragma once

#include "game/Content/ContentLoader.h"

namespace game {

// The pack the game ships, loaded once for all tests of a binary.
inline const ContentLoader::Result& Shipped() {
    static const ContentLoader::Result result = ContentLoader::Load(NOOK_CONTENT_DIR);
    return result;
}

}  // namespace game
