/*
 * Plays one clip voice and a list of overlapping one-shots through the current AudioDevice, which
 * is looked up afresh at each use. The source keeps only voice handles, and Stop, reached also
 * from OnDisable and OnDestroy, gives them up.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioSource::AudioSource() { SetReceivesFrameCalls(false); }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice* device = AudioDevice::Current();
    if (device == nullptr) return;
    device->SetVolume(_voice, _volume);
    for (const OneShot& shot : _oneShots) device->SetVolume(shot.Voice, _volume * shot.Scale);
}

void AudioSource::Play() {
    AudioDevice* device = AudioDevice::Current();
    if (device == nullptr || _clip == nullptr) return;
    // _voice is about to be overwritten, and the old sound could no longer be stopped through it.
    device->Stop(_voice);
    _voice = device->Play(_clip->Sound(), _volume, _loop);
}

void AudioSource::Stop() {
    AudioDevice* device = AudioDevice::Current();
    if (device != nullptr) {
        device->Stop(_voice);
        for (const OneShot& shot : _oneShots) device->Stop(shot.Voice);
    }
    // The handles are dropped even when no device is left to stop them on.
    _voice = AudioDevice::NoVoice;
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    const AudioDevice* device = AudioDevice::Current();
    return device != nullptr && device->IsPlaying(_voice);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    AudioDevice* device = AudioDevice::Current();
    if (device == nullptr) return;
    // Finished one-shots are forgotten here, so the list never grows past the sounds still playing.
    std::erase_if(_oneShots, [device](const OneShot& shot) { return !device->IsPlaying(shot.Voice); });
    const float scale = std::max(0.0f, volumeScale);
    // At volume 0.8 and scale 1.5 the product 1.2 is capped at 1; the stored scale stays 1.5 for
    // later volume changes.
    const AudioDevice::Voice voice = device->Play(clip.Sound(), std::min(1.0f, _volume * scale), false);
    if (voice != AudioDevice::NoVoice) _oneShots.push_back(OneShot{voice, scale});
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
