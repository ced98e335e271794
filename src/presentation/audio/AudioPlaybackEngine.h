// The scene-wide player of the game's sound effects: the table from clip identifier to sound, the
// optional delay of an effect and the rule that keeps a one-at-a-time effect from overlapping itself.
// Effects play on the engine's audio device; without a device they stay silent. Callers go through
// the AudioManager, which applies the player's settings.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "foundation/SingletonComponent.h"
#include "presentation/audio/Clip.h"

namespace kor {

class AudioPlaybackEngine final : public SingletonComponent<AudioPlaybackEngine> {
public:
    // One entry of the clip table: an identifier and its sound (null: not set yet).
    struct AudioClipSettings {
        kor::Clip Clip = kor::Clip::LevelUp;
        std::shared_ptr<const engine::AudioClip> AudioClip;
    };

    // The clip table, as the scene sets it up; the first entry of a clip wins.
    std::vector<AudioClipSettings>& AudioClips() { return _audioClips; }

    // Plays the clip's sound once at volumeScale, after `delay` seconds of the engine's scaled time.
    // A one-at-a-time effect is skipped while its last one-at-a-time playing may still be audible.
    // A clip without an entry or without a sound logs a warning and plays nothing.
    void PlayClip(kor::Clip clip, bool playOneAtATime, float volumeScale, float delay);

private:
    engine::Routine PlayClipRoutine(std::shared_ptr<const engine::AudioClip> sound, bool playOneAtATime,
                                    float volumeScale, float delay);

    std::vector<AudioClipSettings> _audioClips;
    // Real time (seconds since start-up) of each sound's last one-at-a-time playing, by sound name.
    std::unordered_map<std::string, double> _clipLastPlayTime;
};

}  // namespace kor
