// The player of the game's sound effects and music: the table from clip identifier to sound, the
// optional delay of an effect, the rule that keeps a one-at-a-time effect from overlapping itself,
// the music source with its looping track, and the music's volume, which a jingle lowers for a
// while (a lowering with a duration returns to full volume after that many real seconds, unless
// another volume call comes first). Effects play on the engine's audio device; without a
// device everything stays silent. Callers go through the AudioManager, which applies the player's
// settings. One per application: its object survives scene loads, so music is not restarted by a
// scene switch.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/utilities/SingletonComponent.h"
#include "presentation/audio/Clip.h"

namespace kor {

class AudioPlaybackEngine final : public SingletonComponent<AudioPlaybackEngine> {
public:
    // One entry of the clip table: an identifier and its sound (null: not set yet).
    struct AudioClipSettings {
        kor::Clip Clip = kor::Clip::LevelUp;
        std::shared_ptr<const engine::AudioClip> AudioClip;
    };

    // The clip table, as the scene sets it up; the first entry of a clip wins. The entries Create
    // makes for the effect files start without a sound: it is loaded when the clip first plays.
    std::vector<AudioClipSettings>& AudioClips() { return _audioClips; }

    // The game's own music track, a short loop.
    static constexpr std::string_view MusicClipPath = "audio/Music";
    // The folder of the effect sounds: one file per clip, named after the clip ("audio/effects/Woosh").
    static constexpr std::string_view EffectsPath = "audio/effects/";

    // The asset path of a clip's effect sound.
    static std::string EffectClipPath(kor::Clip clip);
    // Whether a clip's sound is played by its own scene rather than through the clip table (the
    // splash plays its jingle on its own source), so the table has no entry for it.
    static bool IsPlayedElsewhere(kor::Clip clip) { return clip == kor::Clip::SplashBrightmoor; }

    // A new root object with the engine and its music source playing nothing yet, the track of
    // musicClipPath to be loaded for it (no track when it cannot be loaded: the loader warns), and an
    // entry in the clip table for every clip with an effect file.
    static AudioPlaybackEngine& Create(std::string_view musicClipPath = MusicClipPath);

    // The source music plays on (an audio source, usually on this object; not owned), or none. The
    // track Create named is loaded onto it the first time it is asked for: the first scene makes the
    // engine before its first frame, and decoding the track there held that frame up.
    engine::AudioSource* MusicAudioSource();
    void SetMusicAudioSource(engine::AudioSource* source) { _musicAudioSource = source; }
    // The source effects play on, overlapping freely (not owned); without one they go straight to
    // the audio device.
    engine::AudioSource* SfxAudioSource() const { return _sfxAudioSource.Get(); }
    void SetSfxAudioSource(engine::AudioSource* source) { _sfxAudioSource = source; }
    // Keeps the track and sets it, looping, on the music source.
    void SetMusicClip(std::shared_ptr<const engine::AudioClip> clip);

    // Plays the clip's sound once at volumeScale, after `delay` seconds of the engine's scaled time.
    // A one-at-a-time effect is skipped while its last one-at-a-time playing may still be audible.
    // A clip without an entry or without a sound logs a warning and plays nothing.
    void PlayClip(kor::Clip clip, bool playOneAtATime, float volumeScale, float delay);

    // Cancels a pending restore, then sets the music source's volume.
    void SetMusicVolume(float volume);
    // Nothing when duration is not above 0; otherwise the volume now and full volume (1) after
    // `duration` real seconds.
    void SetMusicVolume(float volume, float duration);
    // The clip's sound length in seconds; 0 (and the warnings of PlayClip) without a sound.
    float GetClipLength(kor::Clip clip);

protected:
    // Registers the instance; the first one moves its object to the scene that is never unloaded.
    void Awake() override;

private:
    // The clip's entry with its sound loaded, or none after the warning.
    const AudioClipSettings* FindClip(kor::Clip clip);
    engine::Routine RestoreMusicVolumeRoutine(float duration);
    engine::Routine PlayClipRoutine(std::shared_ptr<const engine::AudioClip> sound, bool playOneAtATime,
                                    float volumeScale, float delay);

    std::vector<AudioClipSettings> _audioClips;
    // Real time (seconds since start-up) of each sound's last one-at-a-time playing, by sound name.
    std::unordered_map<std::string, double> _clipLastPlayTime;
    // The clips whose entry Create made and whose effect file has not been loaded yet.
    std::unordered_set<kor::Clip> _unloadedEffects;
    engine::Handle<engine::AudioSource> _musicAudioSource;
    engine::Handle<engine::AudioSource> _sfxAudioSource;
    engine::Coroutine _musicVolumeRoutine;
    std::shared_ptr<const engine::AudioClip> _musicClip;  // the music source does not own its clip
    std::string _pendingMusicPath;  // the track Create named, until it is loaded
};

}  // namespace kor
