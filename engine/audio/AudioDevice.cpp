/*
 * Numbers voices from one atomic counter shared by every device.
 */
#include "engine/audio/AudioDevice.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<VoiceId> lastVoice{0};
}  // namespace

// Incrementing first makes the first id 1, leaving 0 for no voice.
VoiceId AudioDevice::NewVoiceId() { return ++lastVoice; }

}  // namespace engine
