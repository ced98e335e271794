// The scene-wide entry point for sound effects: passes each request to the playback engine. Callers
// ask IsAvailable first, since a scene may have no audio (tests, tools).
//
// The player's sound-effects setting gates PlayClip once the device settings are bound here; until
// then every request is passed on.
#pragma once

#include "foundation/SingletonComponent.h"
#include "presentation/audio/Clip.h"

namespace kor {

class Settings;

class AudioManager final : public SingletonComponent<AudioManager> {
public:
    // Plays the effect through the scene's playback engine; nothing without one.
    void PlayClip(Clip clip, bool playOneAtATime = false, float volumeScale = 1.0f, float delay = 0.0f);

    // Binds sound to the device settings (not owned; the model that owns them outlives the scene):
    // from now on effects play only while the sound-effects setting is on.
    void Initialize(const Settings& settings) { _settings = &settings; }

private:
    const Settings* _settings = nullptr;
};

}  // namespace kor
