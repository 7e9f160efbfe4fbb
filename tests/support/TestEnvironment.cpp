// Compiled into every test program: the generated assets of this build, SDL's offscreen video
// driver and its dummy audio driver, unless the caller chose others; and an English system
// language whatever the machine's locale, for the tests and the programs they start. (ctest's ENVIRONMENT property would carry
// only the first of several variables through gtest_discover_tests.)
#include <cstdlib>
#include <initializer_list>

namespace {
const bool kEnvironmentSet = [] {
    setenv("SEQUINS_ASSETS_DIR", SEQUINS_TEST_ASSETS_DIR, 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(variable);
    setenv("LANG", "C.UTF-8", 1);
    return true;
}();
}  // namespace
