// An audio device that opens on first need: the backend installs it at start, and the real device
// (its library, its driver) is opened by the first sound decoded or played, which comes after the
// first frame, so that the start shows something sooner. Before that no voice exists: stopping,
// asking or changing a voice does nothing, and a pause is remembered and applied once it opens.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/audio/AudioDevice.h"

namespace engine {

class DeferredAudioDevice final : public AudioDevice {
public:
    // Called once, on the first decode or play; nullptr when no device opens (the game runs silent).
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;

    explicit DeferredAudioDevice(Opener opener) : _opener(std::move(opener)) {}

    // Whether the opening was tried, and the device it gave (nullptr before, or when none opened).
    bool Tried() const { return _tried; }
    AudioDevice* Device() const { return _device.get(); }
    // Opens the device now unless tried already; the device or nullptr.
    AudioDevice* Open();

    std::unique_ptr<AudioSound> Decode(std::span<const std::uint8_t> bytes) override;
    Voice Play(const AudioSound& sound, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetPaused(bool paused) override;

private:
    Opener _opener;
    bool _tried = false;
    bool _paused = false;
    std::unique_ptr<AudioDevice> _device;
};

}  // namespace engine
