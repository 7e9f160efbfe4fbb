/*
 * Turns sound resources into shared clips. Load finds the file, probes its length and lets the
 * device prepare it; LoadAll does this for each name listed in a folder.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundFileProbe.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::filesystem::path file, double length)
    : name_(std::move(name)), file_(std::move(file)), length_(length) {}

std::shared_ptr<AudioClip> AudioClip::Load(AudioDevice& device, std::string_view resource) {
    const auto file = Resources::Find(resource, Resources::kSoundExtensions);
    if (!file) {
        Log::Warningf("Audio: no sound resource \"{}\"", resource);
        return nullptr;
    }
    // A length the probe cannot read becomes 0, which stands for unknown until the device sets a
    // better one.
    auto clip = std::make_shared<AudioClip>(file->stem().string(), *file, SoundFileProbe::Length(*file).value_or(0));
    // The device may know better (it decoded the file); a clip it cannot play stays listed by
    // its name and plays nothing.
    device.Prepare(*clip);
    // Checked only after Prepare, since that call may have filled in the length.
    if (clip->length() <= 0) Log::Warningf("Audio: cannot tell how long {} plays", file->string());
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(AudioDevice& device, std::string_view folder) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& name : Resources::List(folder, Resources::kSoundExtensions)) {
        // Sounds that fail to load are left out, so the result holds no null clips.
        if (auto clip = Load(device, std::string(folder) + "/" + name)) clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace engine
