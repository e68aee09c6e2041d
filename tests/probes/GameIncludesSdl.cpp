// Must not compile: game code may not include the platform.
#include <SDL2/SDL.h>
