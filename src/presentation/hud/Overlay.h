// An interface widget that hangs over an object of the island (a progress bar, a title, a price):
// shown and removed by its manager's callers; removing it destroys it. An overlay with a show
// animation plays it forwards to show and backwards to go.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace kor {

namespace tweening {
class Tweener;
}

class Overlay : public engine::Component {
public:
    Overlay() { SetReceivesFrameCalls(false); }

    // The show animation (optional, not owned: a component of the overlay's template).
    void SetTweener(tweening::Tweener* tweener);
    tweening::Tweener* GetTweener() const { return _tweener.Get(); }

    // Plays the show animation, then OnOverlayShown (at once without one).
    virtual void Show();
    // Plays the show animation backwards, then OnOverlayRemoved; at once without an animation or
    // when the overlay is not active in the scene.
    virtual void Remove();
    // Stops a running show or remove animation and puts it back to its start; nothing follows it.
    virtual void TryStopTweener();
    virtual void OnOverlayShown() {}
    // Destroys the overlay's object.
    virtual void OnOverlayRemoved();

protected:
    engine::Handle<tweening::Tweener> _tweener;

private:
    void OnShowFinished(tweening::Tweener& tweener);
    void OnRemoveFinished(tweening::Tweener& tweener);
};

}  // namespace kor
