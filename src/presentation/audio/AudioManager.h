// The scene-wide entry point for sound effects: passes each request to the playback engine. Callers
// ask IsAvailable first, since a scene may have no audio (tests, tools).
//
// The player's sound-effects setting gates PlayClip once the device settings are bound here; until
// then every request is passed on.
#pragma once

#include "foundation/SingletonComponent.h"
#include "presentation/audio/Clip.h"

namespace kor {

class AudioManager final : public SingletonComponent<AudioManager> {
public:
    // Plays the effect through the scene's playback engine; nothing without one.
    void PlayClip(Clip clip, bool playOneAtATime = false, float volumeScale = 1.0f, float delay = 0.0f);
};

}  // namespace kor
