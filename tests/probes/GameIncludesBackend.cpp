// Must not compile: game code may not reach the engine's backends.
#include "engine/backends/sdl/GlWindow.h"
