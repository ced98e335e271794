// The sound output the audio sources play on. The backend installs one at start (SDL2_mixer, on the
// dummy driver when headless or when no audio device exists); with none installed sources stay silent.
// Voices are identified by a channel plus a start count, so a finished voice whose channel was reused
// by another sound no longer reads as playing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace engine {

// Decoded samples of one clip, in the device's output format. Made and freed through the device.
class AudioSound {
public:
    virtual ~AudioSound() = default;
    virtual float Length() const = 0;  // seconds
};

class AudioDevice {
public:
    using Voice = std::int64_t;
    static constexpr Voice NoVoice = -1;

    virtual ~AudioDevice() = default;

    // The installed device or nullptr. Not owned: the backend that installs it keeps it alive and
    // uninstalls it (SetCurrent(nullptr)) before destroying it.
    static AudioDevice* Current();
    static void SetCurrent(AudioDevice* device);

    // WAV or OGG bytes; nullptr when they cannot be decoded.
    virtual std::unique_ptr<AudioSound> Decode(std::span<const std::uint8_t> bytes) = 0;
    // Starts a sound at a volume 0..1; NoVoice when every channel is busy or the sound is missing.
    virtual Voice Play(const AudioSound& sound, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Pauses or resumes every voice (application pause).
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
