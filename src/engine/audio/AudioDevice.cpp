/*
 * Holds the single process-wide pointer through which clips and sources find the device.
 */
#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {
AudioDevice* current = nullptr;
}

AudioDevice* AudioDevice::Current() { return current; }
void AudioDevice::SetCurrent(AudioDevice* device) { current = device; }

}  // namespace engine
