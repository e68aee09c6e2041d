/*
 * Finds the owning cube among its parents once, on Awake, for later reads.
 */
#include "game/InGame/Grid/GridCubeSide.h"

#include "engine/core/GameObject.h"
#include "game/InGame/Grid/GridCube.h"

namespace game {

void GridCubeSide::Awake() {
    _gridCube = gameObject().GetComponentInParent<game::GridCube>(true);
}

}  // namespace game
