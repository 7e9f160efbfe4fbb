#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"

#include <atomic>

namespace engine {
namespace {
AudioDevice* installed = nullptr;
std::atomic<VoiceId> lastVoice{0};
}  // namespace

AudioDevice& AudioDevice::Current() {
    static NullAudioDevice silent;
    return installed ? *installed : silent;
}

void AudioDevice::SetCurrent(AudioDevice* device) { installed = device; }

VoiceId AudioDevice::NewVoiceId() { return ++lastVoice; }

}  // namespace engine
