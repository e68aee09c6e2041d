// Must not compile: game code may not include the platform.
#include <GLES3/gl3.h>
