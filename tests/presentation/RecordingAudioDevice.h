// A sound output for tests: it records every play (which sound, at what volume and at what real
// time) and decodes any bytes into a silent sound whose length in seconds is the first byte divided
// by 10, so a test chooses a clip's length by its one byte.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace kor::testing {

class RecordingAudioDevice final : public engine::AudioDevice {
public:
    struct Played {
        const engine::AudioSound* sound;
        float volume;
        double realTime;
    };

    std::unique_ptr<engine::AudioSound> Decode(std::span<const std::uint8_t> bytes) override {
        return std::make_unique<FixedLengthSound>(bytes.empty() ? 0.0f : bytes[0] / 10.0f);
    }
    Voice Play(const engine::AudioSound& sound, float volume, bool) override {
        plays.push_back({&sound, volume, engine::Time::RealtimeSinceStartup()});
        return static_cast<Voice>(plays.size());
    }
    void Stop(Voice) override {}
    bool IsPlaying(Voice) const override { return false; }
    void SetVolume(Voice, float) override {}
    void SetPaused(bool) override {}

    std::vector<Played> plays;

private:
    class FixedLengthSound final : public engine::AudioSound {
    public:
        explicit FixedLengthSound(float length) : _length(length) {}
        float Length() const override { return _length; }

    private:
        float _length;
    };
};

}  // namespace kor::testing
