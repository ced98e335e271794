#include "presentation/audio/AudioManager.h"

#include "foundation/Settings.h"
#include "presentation/audio/AudioPlaybackEngine.h"

namespace kor {

void AudioManager::PlayClip(Clip clip, bool playOneAtATime, float volumeScale, float delay) {
    if (_settings != nullptr && !_settings->SoundEffectsEnabled()) return;
    if (!AudioPlaybackEngine::IsAvailable()) return;
    AudioPlaybackEngine::Instance()->PlayClip(clip, playOneAtATime, volumeScale, delay);
}

}  // namespace kor
