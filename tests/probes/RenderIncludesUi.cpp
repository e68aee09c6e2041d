// Must not compile: the renderer stands below the UI.
#include "engine/ui/Canvas.h"
