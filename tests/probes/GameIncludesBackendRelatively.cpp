// Must not compile: a path relative to the file reaches the backends past the include roots.
#include "../../engine/backends/sdl/GlWindow.h"
