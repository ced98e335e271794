// The icon of a building being demolished: a button (its tap offers the demolition's speed-up) whose
// wrecking ball keeps swinging while it is shown. The swing is an idle animation of its own that starts
// over each time the icon has finished appearing and stops before the icon hides or goes.
#pragma once

#include "buildings/icons/ButtonGridTileIcon.h"
#include "engine/core/Handle.h"

namespace kor {

namespace tweening {
class Tweener;
}

class DemolishGridTileIcon : public ButtonGridTileIcon {
public:
    // The looping idle animation (not owned: a component of the icon's template; none: no swing).
    void SetIdleTweener(tweening::Tweener* tweener);
    tweening::Tweener* IdleTweener() const { return _idleTweener.Get(); }

    void Hide() override;
    void Remove() override;
    void OnOverlayShown() override;

private:
    void StopIdle();

    engine::Handle<tweening::Tweener> _idleTweener;
};

}  // namespace kor
