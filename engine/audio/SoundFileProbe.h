#pragma once
// Reads how long a sound file plays from its headers, without decoding it, so that a run
// without an audio device still knows when a clip ends. Knows RIFF WAVE and Ogg Vorbis (what
// the shipped sounds are).
#include <filesystem>
#include <optional>

namespace engine {

class SoundFileProbe {
public:
    // Seconds; nothing for a file that cannot be read or is neither format.
    static std::optional<double> Length(const std::filesystem::path& file);
};

}  // namespace engine
