// An interface widget that hangs over an object of the island (a progress bar, a title, a price):
// shown and removed by its manager's callers; removing it destroys it.
#pragma once

#include "engine/core/Component.h"

namespace kor {

class Overlay : public engine::Component {
public:
    Overlay() { SetReceivesFrameCalls(false); }

    virtual void Show() { OnOverlayShown(); }
    virtual void Remove() { OnOverlayRemoved(); }
    virtual void OnOverlayShown() {}
    // Destroys the overlay's object.
    virtual void OnOverlayRemoved();
};

}  // namespace kor
