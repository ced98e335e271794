/*
 * Forwards audio calls to a device that the first Decode or Play opens. Open runs the opener at
 * most once and remembers a failure, after which Decode gives nullptr and Play NoVoice; the other
 * calls only reach a device that is already there.
 */
#include "engine/audio/DeferredAudioDevice.h"

namespace engine {

AudioDevice* DeferredAudioDevice::Open() {
    if (!_tried) {
        // Set before the opener runs, so a failed opening is not tried again.
        _tried = true;
        // The exchange empties _opener, so what it captured is released after the call.
        if (_opener) _device = std::exchange(_opener, nullptr)();
        if (_device && _paused) _device->SetPaused(true);
    }
    return _device.get();
}

std::unique_ptr<AudioSound> DeferredAudioDevice::Decode(std::span<const std::uint8_t> bytes) {
    AudioDevice* device = Open();
    return device != nullptr ? device->Decode(bytes) : nullptr;
}

AudioDevice::Voice DeferredAudioDevice::Play(const AudioSound& sound, float volume, bool loop) {
    AudioDevice* device = Open();
    return device != nullptr ? device->Play(sound, volume, loop) : NoVoice;
}

void DeferredAudioDevice::Stop(Voice voice) {
    if (_device) _device->Stop(voice);
}

bool DeferredAudioDevice::IsPlaying(Voice voice) const { return _device && _device->IsPlaying(voice); }

void DeferredAudioDevice::SetVolume(Voice voice, float volume) {
    if (_device) _device->SetVolume(voice, volume);
}

void DeferredAudioDevice::SetPaused(bool paused) {
    _paused = paused;
    if (_device) _device->SetPaused(paused);
}

}  // namespace engine
