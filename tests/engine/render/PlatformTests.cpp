// Starting the platform: the errors a user sees when there is no display or no usable GL, and
// the desktop GL 3.3 core path taken where OpenGL ES 3.0 is missing.
#include "engine/render/gl/GlRenderer.h"
#include "engine/sdl/Platform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <string>

using engine::sdl::Platform;
using engine::sdl::PlatformOptions;

namespace {

PlatformOptions Small(bool headless) {
    PlatformOptions o;
    o.width = 90;
    o.height = 160;
    o.headless = headless;
    o.audio = false;
    return o;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// Mesa's desktop GL path through EGL keeps a reply of the X extension library for the
// process's lifetime, from a library it unloads again; what Init allocates is not checked.
bool InitIgnoringDriverLeaks(Platform& platform, const PlatformOptions& options) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
    const bool ok = platform.Init(options);
    __lsan_enable();
    return ok;
#else
    return platform.Init(options);
#endif
}

}  // namespace

TEST(Platform, WithoutADisplayTheErrorSaysToUseHeadless) {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    testing_support::LogCapture log;
    Platform platform;
    EXPECT_FALSE(platform.Init(Small(false)));
    EXPECT_NE(platform.error().find("--headless"), std::string::npos) << platform.error();
    EXPECT_TRUE(log.Contains("--headless"));
}

TEST(Platform, HeadlessIgnoresTheDisplaySettings) {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", nullptr);
    Platform platform;
    ASSERT_TRUE(platform.Init(Small(true))) << platform.error();
    EXPECT_EQ(platform.drawableSize(), glm::ivec2(90, 160));
    EXPECT_TRUE(platform.headless());
}

TEST(Platform, FallsBackToDesktopGlWhereEsIsMissing) {
    ScopedEnv es("MESA_GLES_VERSION_OVERRIDE", "2.0");
    Platform platform;
    ASSERT_TRUE(InitIgnoringDriverLeaks(platform, Small(true))) << platform.error();
    EXPECT_FALSE(platform.gles()) << platform.glDescription();
    // Every shader of the renderer also builds as GLSL 3.30 core.
    EXPECT_TRUE(engine::GlRenderer::Create());
}

TEST(Platform, NoUsableGlNamesWhatWasAskedFor) {
    ScopedEnv es("MESA_GLES_VERSION_OVERRIDE", "2.0");
    ScopedEnv gl("MESA_GL_VERSION_OVERRIDE", "2.1");
    Platform platform;
    EXPECT_FALSE(InitIgnoringDriverLeaks(platform, Small(true)));
    EXPECT_NE(platform.error().find("OpenGL ES 3.0"), std::string::npos) << platform.error();
    EXPECT_NE(platform.error().find("OpenGL 3.3 core"), std::string::npos) << platform.error();
}

TEST(Platform, RejectsAnEmptyScreen) {
    PlatformOptions o = Small(true);
    o.width = 0;
    Platform platform;
    EXPECT_FALSE(platform.Init(o));
    EXPECT_NE(platform.error().find("0x160"), std::string::npos) << platform.error();
}
