// The scene-wide entry point for sound: passes each effect request to the playback engine and keeps
// the music playing or stopped as the player's settings say. Callers ask IsAvailable first, since a
// scene may have no audio (tests, tools).
//
// Initialize binds the manager to the device settings: from then on effects play only while the
// sound-effects setting is on (until then every request is passed on), and the music follows the
// music setting at once and on every setting change.
#pragma once

#include "engine/core/Handle.h"
#include "foundation/utilities/SingletonComponent.h"
#include "presentation/audio/Clip.h"

namespace kor {

class AudioPlaybackEngine;
class Settings;

class AudioManager final : public SingletonComponent<AudioManager> {
public:
    // Plays the effect through the playback engine; nothing without one.
    void PlayClip(Clip clip, bool playOneAtATime = false, float volumeScale = 1.0f, float delay = 0.0f);

    // Takes the playback engine of the application (none when there is none yet), keeps the
    // settings, follows their changes and starts or stops the music now. The settings are not owned
    // and must outlive the manager or its Deinitialize; a second call replaces the first binding.
    void Initialize(Settings& settings);
    // Music on in the settings: starts the music source unless it plays; otherwise stops it.
    void ToggleMusic();
    // The music's volume (see AudioPlaybackEngine): at once, or lowered for `duration` real
    // seconds (a jingle takes GetClipLength of its clip and lowers the music to 0.2 for that long).
    void SetMusicVolume(float volume);
    void SetMusicVolume(float volume, float duration);
    // The clip's length in seconds; 0 when it has no sound (or there is no playback engine).
    float GetClipLength(Clip clip);
    // Stops following the settings and forgets them and the playback engine (also when destroyed).
    void Deinitialize();

protected:
    void OnDestroy() override;

private:
    void OnSettingChanged() { ToggleMusic(); }
    // The engine bound by Initialize, else the application's engine when there is one.
    AudioPlaybackEngine* PlaybackEngine() const;

    engine::Handle<AudioPlaybackEngine> _audioPlaybackEngine;
    Settings* _settings = nullptr;
};

}  // namespace kor
