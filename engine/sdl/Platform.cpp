/*
 * Owns the SDL window, GL context and audio device, and feeds SDL's events to the input model and
 * the world. Init brings up video, then the window with its context, then the dpi and audio; a
 * failure in the video or window step tears down what was started and leaves the reason in error_.
 * Each pump gives text input the first look at an event and passes the rest to the translator,
 * whose result is kept until the next pump. Screen sizes are applied lazily, through a dirty flag
 * and on resize.
 */
#include "engine/sdl/Platform.h"

#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace engine::sdl {
namespace {
constexpr float kFallbackDpi = 160.0f;
}

Platform::~Platform() { Shutdown(); }

// Takes the message by value, so text built from SDL_GetError is complete before Shutdown quits
// SDL. Shutdown leaves error_ alone, and the constant false lets callers return the call directly.
bool Platform::Fail(std::string message) {
    error_ = std::move(message);
    Log::Error(error_);
    Shutdown();
    return false;
}

bool Platform::Init(const PlatformOptions& options) {
    options_ = options;
    error_.clear();
    if (options.width <= 0 || options.height <= 0)
        return Fail(fmt::format("Invalid screen size {}x{}", options.width, options.height));
    if (!InitVideo() || !CreateWindowAndContext()) return false;
    // Asked after the window exists, because QueryDpi looks up the display the window is on.
    dpi_ = options.dpi > 0 ? options.dpi : QueryDpi();
    // A headless run has no sound card to expect; the dummy driver keeps audio code paths alive.
    if (options.headless && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (options.audio) audio_.Open();
    screenDirty_ = true;
    Log::Debugf("Platform: {}x{} pixels, {} dpi, {}", drawableSize().x, drawableSize().y, dpi_, glDescription());
    return true;
}

bool Platform::InitVideo() {
    // Has to be set before SDL_Init picks a driver. The override priority makes it win over an
    // SDL_VIDEODRIVER environment variable.
    if (options_.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string why = SDL_GetError();
        if (options_.headless)
            return Fail(fmt::format("Cannot start SDL's offscreen video driver: {}", why));
        return Fail(fmt::format("No display available ({}). Use --headless to run without a window.", why));
    }
    // Set before the driver check below, so that a refusal there still reaches SDL_Quit through
    // Fail and Shutdown.
    sdlStarted_ = true;
    // Without a display SDL falls back to drivers that show nothing; a windowed run must not
    // pretend to be one.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options_.headless && (driver == "offscreen" || driver == "dummy" || driver == "evdev"))
        return Fail("No display available. Use --headless to run without a window.");
    // Sensors are optional: a failure here is not an error. The first accelerometer that opens is
    // used, and its events then arrive through the normal queue.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && SDL_SensorOpen(i)) break;
    }
    return true;
}

bool Platform::CreateWindowAndContext() {
    // OpenGL ES 3.0 first (phones, Mesa's EGL); desktop GL 3.3 core where ES is missing. SDL picks
    // the pixel format with the window, so each attempt makes its own window.
    if (TryContext(true) || TryContext(false)) {
        // The swap interval applies to the current context, so it can be set only after an attempt
        // succeeded. Headless runs never wait for a display.
        SDL_GL_SetSwapInterval(options_.vsync && !options_.headless ? 1 : 0);
        return true;
    }
    return Fail(fmt::format("Cannot create an OpenGL ES 3.0 context, nor an OpenGL 3.3 core one: {}", SDL_GetError()));
}

bool Platform::TryContext(bool gles) {
    // SDL keeps attributes between calls; the reset stops the ES attempt's settings from leaking
    // into the desktop one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options_.headless) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        Log::Debugf("SDL: no {} window: {}", gles ? "GLES" : "GL", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Debugf("SDL: no {} context: {}", gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
        // Removes this attempt's window, so the next one does not overwrite the pointer and leak
        // it.
        DestroyWindow();
        return false;
    }
    gles_ = gles;
    return true;
}

// The context goes before the window it was made for. Nulling both pointers lets this run again,
// as it does when a failed Init is followed by the destructor.
void Platform::DestroyWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void Platform::Shutdown() {
    audio_.Close();
    DestroyWindow();
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

float Platform::QueryDpi() const {
    float ddpi = 0;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A failed query or a reported 0 falls through to the fallback, so the result is always above
    // 0.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    return kFallbackDpi;
}

glm::ivec2 Platform::drawableSize() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

std::string Platform::glDescription() const {
    if (!context_) return "no GL context";
    return fmt::format("{} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                       reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

const PumpResult& Platform::PumpEvents(Input& input) { return Pump(input, nullptr); }

// The returned reference is to pumped_, which the next call clears. With no window the result is
// empty; with null events, text input is bypassed and the translator gets every event.
const PumpResult& Platform::Pump(Input& input, EventSystem* events) {
    pumped_.Clear();
    if (!window_) return pumped_;
    // Attaches only when the event system changes, and marks the screen dirty so the text input
    // gets its sizes before the first event.
    if (events && events != textInputAttachedTo_) {
        textInput_.Attach(*events);
        textInputAttachedTo_ = events;
        screenDirty_ = true;
    }
    if (screenDirty_) ApplyScreen(input);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (events && textInput_.Translate(event, *events)) continue;
        translator_.Translate(event, input, pumped_);
    }
    // Done once after the loop however many resizes arrived; positions translated in this pump
    // used the earlier sizes.
    if (pumped_.resized) ApplyScreen(input);
    return pumped_;
}

void Platform::ApplyScreen(Input& input) {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &pw, &ph);
    const glm::ivec2 pixels = drawableSize();
    translator_.SetSizes({pw, ph}, pixels);
    input.SetScreen(pixels.x, pixels.y, dpi_);
    // A window of zero size would divide by zero, so the text input then keeps its previous sizes.
    if (pw > 0 && ph > 0)
        textInput_.SetSizes({static_cast<float>(pixels.x) / static_cast<float>(pw),
                             static_cast<float>(pixels.y) / static_cast<float>(ph)},
                            static_cast<float>(pixels.y));
    screenDirty_ = false;
}

void Platform::PumpEvents(World& world) {
    const PumpResult& r = Pump(world.input(), EventSystem::Of(world));
    // An empty optional means no change, so the world hears only of transitions, and a pause in
    // the same pump is delivered before a quit.
    if (r.pause) world.ApplicationPause(*r.pause);
    if (r.quit && !world.quitRequested()) world.ApplicationQuit();
}

void Platform::Present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool Platform::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warningf("Cannot open \"{}\": {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
