/*
 * Runs the row's intro as a coroutine: it shows the end of the row, starts the items at fixed
 * intervals and waits until none is animating. FinishAnimation then plays the scroll bar's tween
 * and snaps the content back to 0.
 */
#include "events/rewards/FastRewardsScrollRect.h"

#include <algorithm>

namespace kor {

engine::Routine FastRewardsScrollRect::AnimationRoutine() {
    ShowOverlay(true);
    SetHorizontal(false);
    if (!_items.empty()) {
        co_yield engine::NextFrame();
        // The cap at 0 keeps a short row from shifting right. With a width of 600, a last target
        // of -900 gives -675, while -100 would give 125 and becomes 0.
        SetContentX(std::min(TargetOf(_items.size() - 1) + ViewWidth() / 2 - LastItemFocusOffset, 0.0f));
    }
    co_yield engine::WaitForSeconds(_startDelay);
    for (const engine::Handle<RewardScrollRectItem>& item : _items) {
        // Looked up through the handle after each wait, since an item may be gone by then.
        if (RewardScrollRectItem* alive = item.Get()) alive->AnimateIn();
        co_yield engine::WaitForSeconds(_slideItemDelay);
    }
    while (std::any_of(_items.begin(), _items.end(), [](const engine::Handle<RewardScrollRectItem>& item) {
        const RewardScrollRectItem* alive = item.Get();
        return alive != nullptr && alive->IsAnimating();
    }))
        co_yield engine::NextFrame();
    FinishAnimation();
}

void FastRewardsScrollRect::FinishAnimation() {
    if (tweening::Tweener* bar = _scrollBarTweener.Get()) bar->Play();
    if (!_items.empty()) StartSnap(0, _backToCenterSnapAnimationCurve, SnapDuration);
    RewardsScrollRectBase::FinishAnimation();
}

void FastRewardsScrollRect::Deinitialize() {
    if (tweening::Tweener* bar = _scrollBarTweener.Get()) bar->StopAndReset(false);
    RewardsScrollRectBase::Deinitialize();
}

}  // namespace kor
