/*
 * Plays, rewinds and scales one reward item through handles that are looked up anew on every call,
 * so a part that is missing just skips its own effect.
 */
#include "events/rewards/RewardScrollRectItem.h"

#include "presentation/audio/AudioManager.h"

namespace kor {

void RewardScrollRectItem::AnimateIn() {
    if (tweening::Tweener* slideIn = _slideIn.Get()) {
        // Rewinding first lets a repeated call play the whole slide-in from its hidden start.
        slideIn->StopAndReset(false);
        slideIn->Play();
    }
    // The sound does not depend on the tweener.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(Clip::ShowReward);
}

void RewardScrollRectItem::ResetAnimation(bool toEnd) {
    if (tweening::Tweener* slideIn = _slideIn.Get()) slideIn->StopAndReset(toEnd);
}

bool RewardScrollRectItem::IsAnimating() const {
    const tweening::Tweener* slideIn = _slideIn.Get();
    return slideIn != nullptr && slideIn->IsPlaying();
}

void RewardScrollRectItem::SetScale(float scale) {
    if (engine::Transform* container = _scaleContainer.Get()) container->SetLocalScale({scale, scale, scale});
}

}  // namespace kor
