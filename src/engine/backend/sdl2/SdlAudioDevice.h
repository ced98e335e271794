// The SDL2_mixer sound output: 32 mixing channels at 44.1 kHz stereo. Opens the dummy driver when
// asked (headless runs) or when the real device cannot be opened, so sounds "play" everywhere.
// SDL2_mixer is loaded at run time (SdlMixerLibrary); without it there is no device.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct SdlMixerLibrary;

class SdlAudioDevice final : public AudioDevice {
public:
    static constexpr int Channels = 32;

    // nullptr when not even the dummy driver opens (the game then runs silent).
    static std::unique_ptr<SdlAudioDevice> Open(bool dummyDriver);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsDummy() const { return _dummy; }

    std::unique_ptr<AudioSound> Decode(std::span<const std::uint8_t> bytes) override;
    Voice Play(const AudioSound& sound, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetPaused(bool paused) override;

private:
    SdlAudioDevice(const SdlMixerLibrary& mixer, bool dummy);
    int ChannelOf(Voice voice) const;  // -1 when the voice is not the channel's latest start

    const SdlMixerLibrary& _mixer;  // loaded for the process, outlives every device
    bool _dummy;
    int _frequency = 0;
    int _bytesPerFrame = 0;
    std::vector<std::int64_t> _starts;
};

}  // namespace engine
