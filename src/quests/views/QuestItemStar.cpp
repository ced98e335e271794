/*
 * Shows or hides the filled picture and plays the pop and sound only on a change from empty to
 * filled; Initialize sets the same state silently.
 */
#include "quests/views/QuestItemStar.h"

#include "presentation/audio/AudioManager.h"
#include "presentation/audio/Clip.h"

namespace kor {

void QuestItemStar::Initialize(bool filled) {
    _filled = filled;
    if (tweening::Tweener* tweener = _tweener.Get()) {
        tweener->Stop();
        tweener->Reset(filled);
    }
    Show();
}

void QuestItemStar::UpdateLook(bool fill) {
    // The row updates all its stars at once: when its count goes from 1 to 2, only the second star
    // gets past this check and pops.
    if (fill == _filled) return;
    _filled = fill;
    tweening::Tweener* tweener = _tweener.Get();
    if (tweener != nullptr) tweener->Reset(false);
    Show();
    if (!fill) return;
    if (tweener != nullptr) tweener->Play();
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::CollectCoinsCash);
}

void QuestItemStar::Show() {
    if (engine::Image* fill = _fill.Get()) fill->GetGameObject().SetActive(_filled);
}

}  // namespace kor
