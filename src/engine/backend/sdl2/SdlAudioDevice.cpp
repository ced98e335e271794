#include "engine/backend/sdl2/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

class MixSound final : public AudioSound {
public:
    MixSound(Mix_Chunk* chunk, float length) : Chunk(chunk), _length(length) {}
    ~MixSound() override { Mix_FreeChunk(Chunk); }
    float Length() const override { return _length; }
    Mix_Chunk* Chunk;

private:
    float _length;
};

int ToMixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool OpenMixer(const char* driver) {
    // Without a driver named, SDL picks one (or the one the environment names).
    if (driver != nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    } else {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(bool dummyDriver) {
    bool dummy = dummyDriver;
    if (!OpenMixer(dummy ? "dummy" : nullptr)) {
        if (!dummy) Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        dummy = true;
        if (!OpenMixer("dummy")) {
            Log::Error(std::string("Audio: the dummy driver does not open either: ") + Mix_GetError());
            return nullptr;
        }
    }
    Mix_Init(MIX_INIT_OGG);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(dummy));
}

SdlAudioDevice::SdlAudioDevice(bool dummy) : _dummy(dummy), _starts(Channels, 0) {
    Mix_AllocateChannels(Channels);
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&_frequency, &format, &channels);
    _bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (AudioDevice::Current() == this) AudioDevice::SetCurrent(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioSound> SdlAudioDevice::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        Log::Warning(std::string("Audio: cannot decode sound: ") + Mix_GetError());
        return nullptr;
    }
    const float length = (_frequency > 0 && _bytesPerFrame > 0)
                             ? static_cast<float>(chunk->alen) / static_cast<float>(_frequency * _bytesPerFrame)
                             : 0.0f;
    return std::make_unique<MixSound>(chunk, length);
}

AudioDevice::Voice SdlAudioDevice::Play(const AudioSound& sound, float volume, bool loop) {
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= Channels) return NoVoice;
    Mix_Volume(channel, ToMixVolume(volume));
    if (Mix_PlayChannel(channel, static_cast<const MixSound&>(sound).Chunk, loop ? -1 : 0) < 0) return NoVoice;
    const std::int64_t start = ++_starts[static_cast<std::size_t>(channel)];
    return (start << 8) | channel;
}

int SdlAudioDevice::ChannelOf(Voice voice) const {
    if (voice < 0) return -1;
    const int channel = static_cast<int>(voice & 0xFF);
    if (channel >= Channels || _starts[static_cast<std::size_t>(channel)] != (voice >> 8)) return -1;
    return channel;
}

void SdlAudioDevice::Stop(Voice voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudioDevice::IsPlaying(Voice voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(Voice voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace engine
