#pragma once
// A named sound: the name it is found by (the file name without its extension), the file it
// comes from and how long it plays. Clips are shared: sources and the registry hold the same
// clip, and the audio device decodes each file once.
//
//   auto click = AudioClip::Load(device, "Sfx/Click");  // the resource Sfx/Click.wav, named "Click"
//   auto music = AudioClip::LoadAll(device, "Music");   // every sound in Music/, sorted by name
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioDevice;

class AudioClip {
public:
    // A clip without a file plays silently for `length` seconds (tests, generated sounds).
    AudioClip(std::string name, std::filesystem::path file, double length = 0);

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    // Seconds; 0 while unknown.
    double length() const { return length_; }
    void SetLength(double seconds) { length_ = seconds; }

    // The sound resource of that name (Resources::kSoundExtensions), its length read from the
    // file and handed to `device` (the one it will play on) to decode. None, with a warning,
    // when there is no such sound.
    static std::shared_ptr<AudioClip> Load(AudioDevice& device, std::string_view resource);
    // Every sound directly in `folder`, in the order Resources::List gives them.
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(AudioDevice& device, std::string_view folder);

private:
    std::string name_;
    std::filesystem::path file_;
    double length_ = 0;
};

}  // namespace engine
