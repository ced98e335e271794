// Describes one popup for the popup queue: which view shows it, whether it waits while another popup
// is open (and whether it then goes to the head of the queue), whether the player may dismiss it, the
// modal background and the heads-up-display regions it hides. Every kind of popup has a subclass that
// adds its content. Requests are compared by identity, never by content.
#pragma once

#include <memory>

#include "presentation/hud/HUDRegionType.h"
#include "presentation/popups/PopupType.h"

namespace kor {

class PopupRequest {
public:
    // Every region except the level and the balance and population bars, which stay visible above
    // most popups.
    static constexpr HUDRegionType DefaultHiddenHudRegion = static_cast<HUDRegionType>(98296);

    // The arguments are only stored (note the order: dismissable, modal background, first in queue).
    PopupRequest(kor::PopupType popupType, bool enqueue, bool dismissable, bool showModalBackground, bool firstInQueue,
                 HUDRegionType hiddenHudRegion)
        : _popupType(popupType),
          _enqueue(enqueue),
          _firstInQueue(firstInQueue),
          _dismissable(dismissable),
          _showModalBackground(showModalBackground),
          _hiddenHudRegion(hiddenHudRegion) {}
    virtual ~PopupRequest() = default;
    PopupRequest(const PopupRequest&) = delete;
    PopupRequest& operator=(const PopupRequest&) = delete;

    kor::PopupType PopupType() const { return _popupType; }
    // True: waits in the queue while any popup is open. False: opens at once, on top.
    bool Enqueue() const { return _enqueue; }
    // A waiting request goes to the head of the queue instead of the tail.
    bool FirstInQueue() const { return _firstInQueue; }
    bool Dismissable() const { return _dismissable; }
    // The only property that may change after construction.
    void SetDismissable(bool dismissable) { _dismissable = dismissable; }
    bool ShowModalBackground() const { return _showModalBackground; }
    HUDRegionType HiddenHudRegion() const { return _hiddenHudRegion; }

    // A request whose subject can lapse while it waits answers false once it has; the queue then
    // drops it when its turn comes.
    virtual bool IsValid() const { return true; }

private:
    kor::PopupType _popupType;
    bool _enqueue;
    bool _firstInQueue;
    bool _dismissable;
    bool _showModalBackground;
    HUDRegionType _hiddenHudRegion;
};

// A request is held by the caller that may ask whether it is still requested, by the manager's lists
// and by the view that shows it, so it is shared.
using PopupRequestPtr = std::shared_ptr<PopupRequest>;

}  // namespace kor
