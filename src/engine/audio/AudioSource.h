// Plays sounds on an object: its own clip (optionally looping, as music does) with Play/Stop, and
// one-shot effects that overlap freely. The volume (0..1) applies to all its sounds, a one-shot's
// scale on top. Disabling or destroying the source stops its sounds. Silent without an audio device.
// The clips are not owned.
#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();

    const AudioClip* Clip() const { return _clip; }
    void SetClip(const AudioClip* clip) { _clip = clip; }
    float Volume() const { return _volume; }
    // Clamped to 0..1; playing sounds follow at once.
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Starts the clip from its beginning (a clip already playing restarts).
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // The clip is playing (one-shots do not count).
    bool IsPlaying() const;
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        AudioDevice::Voice Voice;
        float Scale;
    };

    const AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    bool _loop = false;
    AudioDevice::Voice _voice = AudioDevice::NoVoice;
    std::vector<OneShot> _oneShots;
};

}  // namespace engine
