/*
 * Plays decoded sounds through SDL2_mixer's channels. Open starts SDL audio and the mixer, falling
 * back to the dummy driver, and the destructor undoes both. Decode turns file bytes into a chunk
 * that Play starts on a free channel. The voice Play returns packs the channel with that channel's
 * start count, and later calls check it through ChannelOf, so a voice whose channel was since
 * reused is ignored.
 */
#include "engine/backend/sdl2/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl2/SdlMixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Owns the decoded chunk and frees it through the same mixer table that made it.
class MixSound final : public AudioSound {
public:
    MixSound(const SdlMixerLibrary& mixer, Mix_Chunk* chunk, float length) : Chunk(chunk), _mixer(mixer), _length(length) {}
    ~MixSound() override { _mixer.FreeChunk(Chunk); }
    float Length() const override { return _length; }
    Mix_Chunk* Chunk;

private:
    const SdlMixerLibrary& _mixer;
    float _length;
};

// Clamps to 0..1 before scaling to the mixer's 0..128, so 0.25 gives 32 and 1.5 gives 128.
int ToMixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool OpenMixer(const SdlMixerLibrary& mixer, const char* driver) {
    // Without a driver named, SDL picks one (or the one the environment names).
    if (driver != nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    } else {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // SDL reads the driver hint when the subsystem starts, so the hint has to be set before this.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mixer.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Balances the init above; with audio still running, a second attempt would keep the old
        // driver and ignore the new hint.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(bool dummyDriver) {
    const SdlMixerLibrary* mixer = SdlMixerLibrary::Get();
    if (mixer == nullptr) return nullptr;
    bool dummy = dummyDriver;
    if (!OpenMixer(*mixer, dummy ? "dummy" : nullptr)) {
        if (!dummy) Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        dummy = true;
        if (!OpenMixer(*mixer, "dummy")) {
            Log::Error(std::string("Audio: the dummy driver does not open either: ") + SDL_GetError());
            return nullptr;
        }
    }
    mixer->Init(MIX_INIT_OGG);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(*mixer, dummy));
}

SdlAudioDevice::SdlAudioDevice(const SdlMixerLibrary& mixer, bool dummy) : _mixer(mixer), _dummy(dummy), _starts(Channels, 0) {
    _mixer.AllocateChannels(Channels);
    Uint16 format = 0;
    int channels = 0;
    // The device may not run at the requested format, so the real one is read back for Decode's
    // length sum. 16-bit stereo gives 2 * 2 = 4 bytes per frame.
    _mixer.QuerySpec(&_frequency, &format, &channels);
    _bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Cleared first so nobody can fetch a device that is being torn down.
    if (AudioDevice::Current() == this) AudioDevice::SetCurrent(nullptr);
    _mixer.HaltChannel(-1);
    _mixer.CloseAudio();
    _mixer.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioSound> SdlAudioDevice::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    Mix_Chunk* chunk = _mixer.LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        Log::Warning(std::string("Audio: cannot decode sound: ") + SDL_GetError());
        return nullptr;
    }
    // The chunk is already in the device's format, so bytes over bytes per second is its length:
    // 352800 / (44100 * 4) = 2 seconds.
    const float length = (_frequency > 0 && _bytesPerFrame > 0)
                             ? static_cast<float>(chunk->alen) / static_cast<float>(_frequency * _bytesPerFrame)
                             : 0.0f;
    return std::make_unique<MixSound>(_mixer, chunk, length);
}

AudioDevice::Voice SdlAudioDevice::Play(const AudioSound& sound, float volume, bool loop) {
    const int channel = _mixer.GroupAvailable(-1);
    // With every channel busy the new sound is dropped; none is cut off for it.
    if (channel < 0 || channel >= Channels) return NoVoice;
    _mixer.Volume(channel, ToMixVolume(volume));
    // The cast is unchecked: the sound must come from this class's Decode. A loop count of -1
    // repeats until stopped, 0 plays once.
    if (_mixer.PlayChannelTimed(channel, static_cast<const MixSound&>(sound).Chunk, loop ? -1 : 0, -1) < 0) return NoVoice;
    // The third start on channel 5 returns (3 << 8) | 5 = 773. Channels must stay at 256 or fewer
    // to fit the low byte.
    const std::int64_t start = ++_starts[static_cast<std::size_t>(channel)];
    return (start << 8) | channel;
}

int SdlAudioDevice::ChannelOf(Voice voice) const {
    if (voice < 0) return -1;
    const int channel = static_cast<int>(voice & 0xFF);
    // Voice 773 unpacks to channel 5, start 3; once channel 5 starts a fourth sound the counts
    // differ and the voice is stale.
    if (channel >= Channels || _starts[static_cast<std::size_t>(channel)] != (voice >> 8)) return -1;
    return channel;
}

void SdlAudioDevice::Stop(Voice voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) _mixer.HaltChannel(channel);
}

bool SdlAudioDevice::IsPlaying(Voice voice) const {
    const int channel = ChannelOf(voice);
    // A paused channel still counts as playing.
    return channel >= 0 && _mixer.Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(Voice voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) _mixer.Volume(channel, ToMixVolume(volume));
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (paused) {
        _mixer.Pause(-1);
    } else {
        _mixer.Resume(-1);
    }
}

}  // namespace engine
