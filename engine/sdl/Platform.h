#pragma once
// The desktop platform: one window with its GL context, the event pump into the input model,
// the audio device, opening links. Headless runs render into SDL's "offscreen" video driver
// (EGL on Mesa's software rasteriser), so they need no display.
//
//   engine::sdl::Platform platform;
//   if (!platform.Init(options)) { print platform.error(); exit }
//   each frame: platform.PumpEvents(world); world.Tick(); platform.Present();
#include "engine/sdl/EventTranslator.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/text/SdlTextInput.h"

#include <glm/vec2.hpp>

#include <string>

struct SDL_Window;

namespace engine {
class EventSystem;
class Input;
class World;
}  // namespace engine

namespace engine::sdl {

struct PlatformOptions {
    int width = 540;   // window size in logical points, portrait by default
    int height = 960;
    float dpi = 0;     // 0: what the display reports, else 160
    bool headless = false;
    bool audio = true;
    bool vsync = true;  // windowed runs only
    std::string title = "Sequins";
};

class Platform {
public:
    Platform() = default;
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // On failure the reason is logged and kept in error(); nothing is left open.
    bool Init(const PlatformOptions& options);
    const std::string& error() const { return error_; }

    // Queues this frame's input and reports window events. The screen size and dpi are applied
    // to the input on the first call and after each resize.
    const PumpResult& PumpEvents(Input& input);
    // The same, and a pause, resume or close goes to the world (close runs the quit path);
    // typed text reaches the world's event system when it has one.
    void PumpEvents(World& world);
    void Present();

    glm::ivec2 drawableSize() const;
    float dpi() const { return dpi_; }
    bool gles() const { return gles_; }
    bool headless() const { return options_.headless; }
    SdlAudio& audio() { return audio_; }
    std::string glDescription() const;

    bool OpenUrl(const std::string& url);

private:
    bool Fail(std::string message);
    bool InitVideo();
    bool CreateWindowAndContext();
    bool TryContext(bool gles);
    void DestroyWindow();
    void Shutdown();
    float QueryDpi() const;
    void ApplyScreen(Input& input);
    const PumpResult& Pump(Input& input, EventSystem* events);

    PlatformOptions options_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = true;
    bool sdlStarted_ = false;
    bool screenDirty_ = true;
    float dpi_ = 160;
    EventTranslator translator_;
    PumpResult pumped_;
    SdlAudio audio_;
    SdlTextInput textInput_;
    const EventSystem* textInputAttachedTo_ = nullptr;
};

}  // namespace engine::sdl
