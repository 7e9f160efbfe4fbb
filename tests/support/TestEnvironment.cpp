// Compiled into every test program: the generated assets of this build, SDL's offscreen video
// driver and its dummy audio driver, unless the caller chose others. (ctest's ENVIRONMENT property would carry
// only the first of several variables through gtest_discover_tests.)
#include <cstdlib>

namespace {
const bool kEnvironmentSet = [] {
    setenv("SEQUINS_ASSETS_DIR", SEQUINS_TEST_ASSETS_DIR, 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
