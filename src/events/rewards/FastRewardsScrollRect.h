// The level-up popup's row: the items slide in overlapping in time, the row showing the last ones,
// then the row comes back to its start and its scroll bar shows.
#pragma once

#include "events/rewards/RewardsScrollRectBase.h"

namespace kor {

class FastRewardsScrollRect final : public RewardsScrollRectBase {
public:
    static constexpr float LastItemFocusOffset = 75;

    // Scene side (not owned; may be null).
    void SetScrollBarTweener(tweening::Tweener* tweener) { _scrollBarTweener = tweener; }
    void FinishAnimation() override;
    void Deinitialize() override;

protected:
    engine::Routine AnimationRoutine() override;

private:
    engine::Handle<tweening::Tweener> _scrollBarTweener;
};

}  // namespace kor
