/*
 * Forwards clips to the audio manager, dropping them when silenced or when no manager is
 * available.
 */
#include "presentation/audio/AnimationSfxTrigger.h"

#include "presentation/audio/AudioManager.h"

namespace kor {

void AnimationSfxTrigger::TriggerSfx(Clip clip) {
    if (!_active || !AudioManager::IsAvailable()) return;
    AudioManager::Instance()->PlayClip(clip, false, 1.0f, 0.0f);
}

}  // namespace kor
