#include "engine/core/Assert.h"

// Test programs stop at the first broken contract, whatever the build type, so a test cannot
// pass by running past one.
namespace {
const bool g_assertsFatal = (engine::SetAssertsFatal(true), true);
}  // namespace
