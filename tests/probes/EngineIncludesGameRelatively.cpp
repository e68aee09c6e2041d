// Must not compile: a path relative to the file reaches the game past the include roots.
#include "../../game/InGame/Grid/GridModel.h"
