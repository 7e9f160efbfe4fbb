#pragma once
// The audio device (SDL2_mixer) that the engine's audio sources play through. Without a usable
// device the run goes on silent: opening logs a warning and available() stays false.
namespace engine::sdl {

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Open();
    void Close();
    bool available() const { return open_; }
    int channels() const { return channels_; }

private:
    bool open_ = false;
    int channels_ = 0;
};

}  // namespace engine::sdl
